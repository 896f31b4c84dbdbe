namespace mergefort::client {}  // namespace mergefort::client
