#include <cstdio>

int main() {
  std::puts("mergefort");
  return 0;
}
