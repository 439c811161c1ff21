// Anchor for a static library made only of module objects.
