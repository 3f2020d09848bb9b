// The rubout executable. (The frame loop joins in the next commits.)
#include <cstdio>
#include <cstring>

#include "commands.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "prefs") == 0) return RunPrefsCommand(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "telemetry") == 0) return RunTelemetryCommand(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) std::puts("usage: rubout [--headless] [--frames N]");
  return 0;
}
