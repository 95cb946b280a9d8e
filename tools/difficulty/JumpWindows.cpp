/*
 * Finds how far each input of a solution script can move in time before the run fails. Inputs
 * picks the entries that move together, Measure tries each input earlier and later through Side,
 * and Tightest picks the narrowest result. The rest of the script stays unshifted.
 */
#include "JumpWindows.hpp"

std::vector<JumpWindows::Input> JumpWindows::Inputs(const std::vector<InputScript::Entry>& entries, bool everyEvent)
{
    std::vector<Input> inputs;
    std::vector<bool> taken(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        const InputEvent& e = entries[i].event;
        if (everyEvent) {
            inputs.push_back({{i}, entries[i].frame, InputScript::Format(entries[i].frame, e)});
            continue;
        }
        if (e.type != InputEvent::Type::KeyDown || e.key != Key::Up || taken[i]) continue;
        Input jump{{i}, entries[i].frame, "jump at " + std::to_string(entries[i].frame)};
        // The press is paired with the next Up release, so both shift by the same amount; without
        // a release the press moves alone.
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const InputEvent& u = entries[j].event;
            if (u.type == InputEvent::Type::KeyUp && u.key == Key::Up) {
                jump.entries.push_back(j);
                taken[j] = true;
                break;
            }
        }
        inputs.push_back(jump);
    }
    return inputs;
}

long long JumpWindows::Side(const SolutionTrial& trial, size_t entryCount, const Input& input, long long step,
                            long long reach)
{
    for (long long k = 1; k <= reach; ++k) {
        std::vector<long long> shifts(entryCount, 0);
        for (size_t i : input.entries) shifts[i] = step * k;
        // Stops at the first failure: passes at 1 and 2 and a failure at 3 give 2, whatever 4
        // would do.
        if (!trial.Run(shifts).passed) return k - 1;
    }
    return reach;
}

std::vector<JumpWindows::Window> JumpWindows::Measure(const SolutionTrial& trial, size_t entryCount,
                                                      const std::vector<Input>& inputs, long long reach)
{
    std::vector<Window> windows;
    for (const Input& input : inputs) {
        Window w{input, Side(trial, entryCount, input, -1, reach), Side(trial, entryCount, input, +1, reach), false};
        // The search ended at `reach`, so the true window may be wider.
        w.capped = w.early == reach || w.late == reach;
        windows.push_back(w);
    }
    return windows;
}

const JumpWindows::Window* JumpWindows::Tightest(const std::vector<Window>& windows)
{
    const Window* best = nullptr;
    // Ties go to the earlier window; an empty list gives null, and the result points into
    // `windows`.
    for (const Window& w : windows)
        if (!best || w.Width() < best->Width()) best = &w;
    return best;
}
