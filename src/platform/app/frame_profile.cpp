/*
 * Times each frame of a run and sums the results up as text or as a file of frame times. Each
 * frame needs BeginFrame, EndStep and EndFrame in that order, while two probes in the engine time
 * physics and drawing in between. All of them write to the one current frame, which EndFrame then
 * records for the summaries.
 */
#include "platform/app/frame_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>

namespace platform {

// The first probe notes the time and the last adds what has passed since, so the pair covers the
// systems that run between them. Adding lets several physics steps in one frame count together.
class FrameProfile::Probe : public EngineSystem {
 public:
  Probe(FrameProfile& profile, bool first) : profile_(profile), first_(first) {}
  void PhysicsStep(float) override { Mark(profile_.current_.physics); }
  void Render() override { Mark(profile_.current_.draw); }

 private:
  void Mark(double& stage) {
    if (first_) {
      profile_.stageStart_ = Clock::now();
    } else {
      stage += Since(profile_.stageStart_);
    }
  }
  FrameProfile& profile_;
  bool first_;
};

void FrameProfile::AddFirstProbe(Engine& engine) {
  engine.AddSystem(std::make_unique<Probe>(*this, true));
}

void FrameProfile::AddLastProbe(Engine& engine) {
  engine.AddSystem(std::make_unique<Probe>(*this, false));
}

void FrameProfile::BeginFrame() {
  current_ = {};
  frameStart_ = Clock::now();
}

// The time from here to EndFrame counts as present.
void FrameProfile::EndStep() {
  stepEnd_ = Clock::now();
  if (redrawnPixels_) current_.redrawn = redrawnPixels_();
}

std::string FrameProfile::RedrawSummary() const {
  // Also keeps the average below from dividing by zero.
  if (!redrawnPixels_ || frames_.empty()) return {};
  double sum = 0;
  size_t idle = 0;
  for (const Frame& f : frames_) {
    sum += static_cast<double>(f.redrawn);
    idle += f.redrawn == 0;
  }
  char line[160];
  std::snprintf(line, sizeof line,
                "Frame profile: redrawn %.0f pixels a frame on average, %zu of %zu frames left "
                "as they were",
                sum / static_cast<double>(frames_.size()), idle, frames_.size());
  return line;
}

void FrameProfile::EndFrame() {
  current_.present = Since(stepEnd_);
  current_.total = Since(frameStart_);
  Record(current_);
}

bool FrameProfile::WriteFrameTimes(const std::string& path, std::string& error) const {
  std::ofstream out(path);
  for (const Frame& f : frames_)
    out << std::fixed << std::setprecision(4) << f.total * 1000 << '\n';
  // Pushes buffered text out so that a late write error shows in the check below, which catches a
  // failed open too.
  out.flush();
  if (!out) {
    error = "cannot write the frame times to '" + path + "'";
    return false;
  }
  return true;
}

std::string FrameProfile::Summary() const {
  if (frames_.empty()) return "Frame profile: no frames";
  std::vector<double> totals;
  Frame sum;
  for (const Frame& f : frames_) {
    totals.push_back(f.total);
    sum.total += f.total;
    sum.physics += f.physics;
    sum.draw += f.draw;
    sum.present += f.present;
  }
  // The nearest-rank 95th percentile: the smallest time at least 95 % of the frames stay within.
  std::sort(totals.begin(), totals.end());
  // With 30 frames, 28.5 rounds up to rank 29, which is index 28 in the sorted times.
  const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(totals.size())));
  const double p95 = totals[std::max<size_t>(rank, 1) - 1];
  // Logic is not timed itself: it is what the measured stages leave of the total, held at zero or
  // above.
  const double logic = std::max(0.0, sum.total - sum.physics - sum.draw - sum.present);
  auto share = [&](double part) { return sum.total > 0 ? 100 * part / sum.total : 0.0; };
  char line[256];
  std::snprintf(line, sizeof line,
                "Frame profile: %zu frames, mean %.2f ms, 95th percentile %.2f ms; logic %.0f%%, "
                "physics %.0f%%, draw %.0f%%, present %.0f%%",
                frames_.size(), 1000 * sum.total / static_cast<double>(frames_.size()), 1000 * p95,
                share(logic), share(sum.physics), share(sum.draw), share(sum.present));
  return line;
}

}  // namespace platform
