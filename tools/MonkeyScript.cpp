// Writes an input script of random play for the soak: snarewood_monkey SEED FRAMES
// Keys are pressed and let go like a restless player (mostly running right
// and jumping, sometimes pausing or tapping the screen), so every scene is
// driven through its menus, deaths and restarts as well as its levels.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {
constexpr int kWidth = 480, kHeight = 270; // logical pixels the pointer moves in
constexpr const char* kKeys[] = {"Right", "Up", "Left", "Down", "Shoot", "Pause", "Confirm", "Back"};
constexpr double kKeyWeights[] = {8, 6, 3, 1, 1, 0.3, 0.5, 0.3}; // how often each key is touched
constexpr double kEventChance = 0.15;   // per frame
constexpr double kPointerShare = 0.15;  // of events: a tap somewhere
constexpr double kFocusShare = 0.005;   // of events: the window loses focus
constexpr double kGamepadShare = 0.002; // of events: a gamepad is pulled out
constexpr int kMaxTapFrames = 20;       // a tap is held this long at most
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: snarewood_monkey SEED FRAMES\n");
        return 2;
    }
    const unsigned long seed = std::strtoul(argv[1], nullptr, 10);
    const long long frames = std::strtoll(argv[2], nullptr, 10);
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::discrete_distribution<int> whichKey(std::begin(kKeyWeights), std::end(kKeyWeights));
    bool held[std::size(kKeys)] = {};
    long long tapEnds = -1;
    int tapX = 0, tapY = 0;
    std::printf("# random play, seed %lu, %lld frames\n", seed, frames);
    for (long long f = 1; f <= frames; ++f) {
        if (f == tapEnds) std::printf("%lld pointer-up 0 %d %d\n", f, tapX, tapY);
        if (unit(rng) >= kEventChance) continue;
        const double kind = unit(rng);
        if (kind < kFocusShare) {
            std::printf("%lld focus-lost\n", f);
        } else if (kind < kFocusShare + kGamepadShare) {
            std::printf("%lld gamepad-removed\n", f);
        } else if (kind < kPointerShare && f > tapEnds) {
            tapX = static_cast<int>(unit(rng) * kWidth);
            tapY = static_cast<int>(unit(rng) * kHeight);
            tapEnds = f + 1 + static_cast<long long>(unit(rng) * kMaxTapFrames);
            std::printf("%lld pointer-down 0 %d %d\n", f, tapX, tapY);
        } else {
            const int k = whichKey(rng);
            std::printf("%lld %s %s\n", f, held[k] ? "up" : "down", kKeys[k]);
            held[k] = !held[k];
        }
    }
    return 0;
}
