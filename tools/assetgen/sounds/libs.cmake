# The sound part reads and writes wav files with libsndfile.
target_link_libraries(assetgen_core PUBLIC PkgConfig::SNDFILE)
