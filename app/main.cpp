// The rubout executable. (The frame loop joins in the next commits.)
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) std::puts("usage: rubout [--headless] [--frames N]");
  return 0;
}
