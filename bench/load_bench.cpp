// Reading what the player or the content folder hands the game, against the bare parser of the
// same bytes: the difference is what the game's own checks cost.
//
// Every comparison registers "<name>/ours" and "<name>/peer", which scripts/bench pairs.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/services/configuration.h"

namespace {

// A configuration file of `keys` settings the game does not know: each is reported at its line
// and column, which must not cost a walk from the start of the file per key.
std::string UnknownKeys(int keys) {
  std::string text = "{\n";
  for (int i = 0; i < keys; ++i)
    text += "  \"setting" + std::to_string(i) + "\": 1,\n";
  return text + "  \"pushInboxPollSeconds\": 2\n}\n";
}

void OursUnknownKeys(benchmark::State& state) {
  const std::string text = UnknownKeys(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::ParseConfiguration(text, "config.json"));
}
void PeerUnknownKeys(benchmark::State& state) {
  const std::string text = UnknownKeys(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false, true));
}
BENCHMARK(OursUnknownKeys)
    ->Name("config-unknown-keys/ours")
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PeerUnknownKeys)
    ->Name("config-unknown-keys/peer")
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
