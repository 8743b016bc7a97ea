/*
 * Counts update() calls until the period's deadline passes, then writes the rate.
 */
#include "game/props/FPSCounter.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

namespace hs {

HS_REGISTER_COMPONENT(FPSCounter);

void FPSCounter::start() {
  m_FpsNextPeriod = world().time().unscaledTime + kPeriod;
  m_Text = getComponent<ui::Text>();
}

void FPSCounter::update() {
  ++m_FpsAccumulator;
  if (world().time().unscaledTime <= m_FpsNextPeriod) return;
  m_CurrentFps = int(double(m_FpsAccumulator) / kPeriod);
  m_FpsAccumulator = 0;
  // Advances from the old deadline, not from now, so a late frame doesn't push later periods back.
  m_FpsNextPeriod += kPeriod;
  m_Text->text = fmt::format("{0} FPS", m_CurrentFps);
}

}  // namespace hs
