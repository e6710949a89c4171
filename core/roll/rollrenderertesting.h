#pragma once
// For tests only: what a renderer keeps to itself.

namespace rollvane {

class RollRenderer;

// How many times the renderer has laid its roll out (once per renderAreas).
int LayoutCountForTesting(const RollRenderer& renderer);

} // namespace rollvane
