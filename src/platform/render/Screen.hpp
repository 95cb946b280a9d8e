#pragma once

// What a phone would call its screen: here the game's letterboxed picture,
// in output pixels (960 x 540 headless, the picture inside the window
// otherwise). The safe area is the part no notch or rounded corner covers;
// a desktop has none, so it is the whole screen unless a notch is simulated
// (--notch). The window runner writes these each frame; tests set them.
enum class ScreenOrientation : int { AutoRotation = 0, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct SafeAreaRect {
    float x = 0, y = 0, width = 0, height = 0; // pixels, from the bottom-left
    constexpr bool operator==(const SafeAreaRect&) const = default;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static SafeAreaRect safeArea();
    // Landscape when at least as wide as high.
    static ScreenOrientation orientation();

    static void SetSize(int w, int h);
    // A notch of `pixels` on each side edge, as a landscape phone reports
    // it: the safe area loses that much at the left and at the right.
    static void SetNotch(int pixels);
    static int notch() { return notch_; }
    // An explicit safe area (tests, a rotated phone); a notch set later replaces it.
    static void SetSafeArea(SafeAreaRect area);
    static void SetOrientation(ScreenOrientation o) { orientationOverride_ = o; }
    // Whether the window's renderer can wait for the display's refresh: not
    // headless, nor when the picture goes through the window surface (no
    // accelerated renderer). The options show VSYNC unavailable then.
    static bool vsyncAvailable() { return vsyncAvailable_; }
    static void SetVsyncAvailable(bool on) { vsyncAvailable_ = on; }
    // Back to the headless screen without a notch.
    static void Reset();

    static constexpr int kHeadlessWidth = 960; // pixels: the logical 480 x 270 at 2x
    static constexpr int kHeadlessHeight = 540;

private:
    static inline int width_ = kHeadlessWidth;
    static inline int height_ = kHeadlessHeight;
    static inline int notch_ = 0;
    static inline bool vsyncAvailable_ = false;
    static inline bool hasExplicitArea_ = false;
    static inline SafeAreaRect explicitArea_;
    static inline ScreenOrientation orientationOverride_ = ScreenOrientation::AutoRotation;
};
