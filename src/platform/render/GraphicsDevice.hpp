#pragma once

// Whether a graphics device could draw the window: a GPU's device node on
// the desktop, WebGL in the browser. Without one SDL's "accelerated"
// renderer would rasterise in software, slower than the window surface.
class GraphicsDevice {
public:
    static bool MightAccelerate();
};
