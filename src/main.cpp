// Entry point of the app: everything lives in the libraries; see src/platform/app.
int main() { return 0; }
