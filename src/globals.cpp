/*
 * Looks up the loaded player's stars and sets the start values, screen metrics and voice paths of
 * the global state. A star lookup narrows from stage to level key to game number and gives 0 when
 * a step finds nothing. Metrics are derived separately from construction, so reset has to carry
 * them over by hand.
 */
#include "globals.hpp"

#include <utility>

#include "config.hpp"

namespace app {

int GameRow::stars(int game) const {
    if (game < 1 || game > static_cast<int>(games.size())) {
        return 0;
    }
    return games[static_cast<std::size_t>(game - 1)];
}

const GameRow* LoadedPlayer::row(int stage, std::string_view key) const {
    const auto byStage = game.find(stage);
    if (byStage == game.end()) {
        return nullptr;
    }
    const auto byKey = byStage->second.find(key);
    return byKey == byStage->second.end() ? nullptr : &byKey->second;
}

int LoadedPlayer::stars(int stage, std::string_view key, int gameNumber) const {
    const GameRow* found = row(stage, key);
    return found ? found->stars(gameNumber) : 0;
}

Globals::Globals()
    : g_smallletters{"a", "c", "e", "i", "m", "n", "o", "r", "s", "u", "v", "w", "z"},
      g_fonts{"Happy Monkey", "Caviar Dreams", "ABeeZee", "Ruluko", "Roboto Light"},
      rng(0) {
    for (char c = 'a'; c <= 'z'; ++c) {
        g_letters.emplace_back(1, c);
    }
}

void Globals::reset() {
    // Moved out first, because the assignment below replaces the WordData base along with
    // everything else.
    WordData content = std::move(static_cast<WordData&>(*this));
    const std::array<double, 6> metrics = {Width_,   Height_,       TWidth_,
                                           THeight_, WidthXOffset_, Tracedistmultiplier_};
    *this = Globals();
    static_cast<WordData&>(*this) = std::move(content);
    Width_ = metrics[0];
    Height_ = metrics[1];
    TWidth_ = metrics[2];
    THeight_ = metrics[3];
    WidthXOffset_ = metrics[4];
    Tracedistmultiplier_ = metrics[5];
}

void Globals::deriveScreenMetrics(const platform::ScreenMetrics& metrics) {
    Width_ = metrics.safeWidth;
    Height_ = metrics.safeHeight;
    TWidth_ = metrics.actualContentWidth;
    THeight_ = metrics.actualContentHeight;
    WidthXOffset_ = Width_ - config::kContentWidth;
    // 1920 by 1080 gives 0.5625 and so 1.6; 1024 by 768 gives 0.75 and so 1.3. A zero width skips
    // the division and gives 1.6.
    Tracedistmultiplier_ = (TWidth_ > 0 && THeight_ / TWidth_ > 0.6) ? 1.3 : 1.6;
}

std::string Globals::voicePath(int voice, std::string_view word) const {
    // With the start values, voice 2 and the word cat give soundfiles/words2/cat.mp3.
    std::string path = g_wordsoundpath;
    path += std::to_string(voice);
    path += '/';
    path += word;
    path += g_wordextension;
    return path;
}

}  // namespace app
