#pragma once

// The three ad kinds; they combine as bit flags where a set of kinds is asked for.
enum class AdKind : int { Interstitial = 1, Banner = 2, RewardedVideo = 4 };

inline constexpr int operator|(AdKind a, AdKind b) { return static_cast<int>(a) | static_cast<int>(b); }
inline constexpr int operator|(int a, AdKind b) { return a | static_cast<int>(b); }
inline constexpr bool HasKind(int kinds, AdKind k) { return (kinds & static_cast<int>(k)) != 0; }
