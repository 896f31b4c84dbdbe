namespace mergefort {}  // namespace mergefort
