#pragma once
#include <string>
#include <vector>

#include "SolutionTrial.hpp"

// How far each input of a solution can move, the others fixed, and the run
// still pass. An input is a jump (the Up key's down and its up, moved
// together) or, with `everyEvent`, each event on its own.
class JumpWindows {
public:
    struct Input {
        std::vector<size_t> entries; // indexes into the script's entries
        long long frame = 0;         // where it starts as written
        std::string what;
    };
    struct Window {
        Input input;
        long long early = 0; // frames it can come earlier
        long long late = 0;  // frames it can come later
        bool capped = false; // reached the search limit on a side
        long long Width() const { return early + late + 1; }
    };

    static std::vector<Input> Inputs(const std::vector<InputScript::Entry>& entries, bool everyEvent);
    // Walks out from each input's place one frame at a time, up to `reach` each way.
    static std::vector<Window> Measure(const SolutionTrial& trial, size_t entryCount, const std::vector<Input>& inputs,
                                       long long reach);
    // Null when `windows` is empty.
    static const Window* Tightest(const std::vector<Window>& windows);

private:
    static long long Side(const SolutionTrial& trial, size_t entryCount, const Input& input, long long step,
                          long long reach);
};
