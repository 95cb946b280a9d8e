/*
 * Loads, checks, saves and applies the player's options, and converts some of them to and from
 * replay settings. Load fills the shared object behind current(), Save writes that object out, and
 * Apply pushes its values to the key bindings, translations and clock, so a change to those
 * options takes effect only after Apply. FromJson judges each option separately, so one bad value
 * does not cost the others.
 */
#include "game/GameOptions.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"

namespace QV {
namespace {
std::string FilePath() { return DataFolder::PersistentDataPath() + "/" + GameOptions::kFileName; }

bool ValidSpeed(int s) { return std::find(std::begin(GameOptions::kGameSpeeds), std::end(GameOptions::kGameSpeeds), s) != std::end(GameOptions::kGameSpeeds); }

bool KnownLanguage(const std::string& code)
{
    // An empty code is valid: Apply turns it into the desktop's language.
    if (code.empty()) return true;
    for (const Translations::Language& l : Translations::Languages())
        if (code == l.code) return true;
    return false;
}

// Joins problems with "; " and accepts a null `problems`, so callers need not check it.
void Note(std::string* problems, const std::string& what)
{
    if (problems && !problems->empty()) *problems += "; ";
    if (problems) *problems += what;
}

// Sets `field` only when the value converts to T and passes `ok`; otherwise the field keeps its
// default. A missing name is not a problem and leaves no note. A wrong type, such as text for a
// volume, makes get() throw, and the empty catch lets it reach the same note as a failed check.
template <typename T, typename Check>
void Read(const nlohmann::json& j, const char* name, T& field, Check ok, const char* expected, std::string* problems)
{
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        T value = it->get<T>();
        if (ok(value)) {
            field = value;
            return;
        }
    } catch (const nlohmann::json::exception&) {
    }
    Note(problems, std::string(name) + ": expected " + expected);
}

bool ParseSwitch(const std::string& s, bool& out)
{
    if (s != "on" && s != "off") return false;
    out = s == "on";
    return true;
}
} // namespace

GameOptions& GameOptions::current()
{
    // Created at the first call and shared from then on, unless a test has set its own object.
    static GameOptions options;
    return overrideForTests ? *overrideForTests : options;
}

std::string GameOptions::ToJson() const
{
    nlohmann::json j = {{"fullscreen", fullscreen},     {"integerScaling", integerScaling},
                        {"vsync", vsync},               {"musicVolume", musicVolume},
                        {"effectsVolume", effectsVolume}, {"gameSpeed", gameSpeed},
                        {"jumpBuffer", jumpBuffer},     {"speedrunTimer", speedrunTimer},
                        {"language", language},         {"bindings", bindings.ToJson()}};
    return j.dump(2);
}

GameOptions GameOptions::FromJson(const std::string& text, std::string* problems)
{
    GameOptions o;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Note(problems, "not a JSON object");
        return o;
    }
    auto any = [](bool) { return true; };
    auto percent = [](int v) { return v >= 0 && v <= 100; };
    Read(j, "fullscreen", o.fullscreen, any, "true or false", problems);
    Read(j, "integerScaling", o.integerScaling, any, "true or false", problems);
    Read(j, "vsync", o.vsync, any, "true or false", problems);
    Read(j, "musicVolume", o.musicVolume, percent, "0 to 100", problems);
    Read(j, "effectsVolume", o.effectsVolume, percent, "0 to 100", problems);
    Read(j, "gameSpeed", o.gameSpeed, ValidSpeed, "100, 75 or 50", problems);
    Read(j, "jumpBuffer", o.jumpBuffer, any, "true or false", problems);
    Read(j, "speedrunTimer", o.speedrunTimer, any, "true or false", problems);
    Read(j, "language", o.language, KnownLanguage, "en, es, pt or \"\"", problems);
    if (auto b = j.find("bindings"); b != j.end()) {
        std::string error;
        if (!o.bindings.FromJson(*b, &error)) Note(problems, error);
    }
    return o;
}

void GameOptions::Load()
{
    const std::string path = FilePath();
    GameOptions& o = current();
    // Resetting first means a missing or unreadable file leaves defaults, not values from an
    // earlier load.
    o = GameOptions();
    if (!std::filesystem::exists(path)) return;
    std::string error;
    auto text = AtomicFile::Read(path, &error, 64 * 1024);
    std::string problems;
    if (text)
        o = FromJson(*text, &problems);
    else
        problems = error;
    if (problems.empty()) return;
    Log::Error(path + ": " + problems + "; using the defaults for those");
    // The values that did pass stay in use in memory while the file is set aside; the next Save
    // writes a fresh one.
    AtomicFile::KeepAside(path, kDamagedSuffix);
}

bool GameOptions::Save()
{
    // Transient options report success without touching the disk.
    if (transient) return true;
    std::string error;
    if (AtomicFile::Write(FilePath(), current().ToJson(), &error)) return true;
    Log::Error("cannot save the options: " + error);
    return false;
}

void GameOptions::Apply()
{
    const GameOptions& o = current();
    KeyBindings::Current() = o.bindings;
    std::string wanted = o.language.empty() ? Translations::DesktopLanguage() : o.language;
    // The language is set only when it really changes.
    if (wanted != Translations::Current()) Translations::SetLanguage(wanted);
    Time::SetTimeScale(TimeScale());
}

// Holds just the options that FromReplay understands, so a name added here must be added there
// too. An empty language is written as the one now in use, so the replay does not depend on the
// desktop it runs on.
std::map<std::string, std::string> GameOptions::ForReplay() const
{
    return {{"game-speed", std::to_string(gameSpeed)},
            {"jump-buffer", jumpBuffer ? "on" : "off"},
            {"speedrun-timer", speedrunTimer ? "on" : "off"},
            {"language", language.empty() ? Translations::Current() : language}};
}

// Starts from fixed values for the replay options, so one the script leaves out does not keep the
// player's setting; volumes, display options and bindings are not touched. On false, the resets
// and any values already accepted stay in the object.
bool GameOptions::FromReplay(const std::map<std::string, std::string>& values, std::string* error)
{
    GameOptions defaults;
    gameSpeed = defaults.gameSpeed;
    jumpBuffer = defaults.jumpBuffer;
    speedrunTimer = defaults.speedrunTimer;
    language = Translations::kEnglish; // scripts from before languages ran in English
    for (const auto& [name, value] : values) {
        bool ok = true;
        if (name == "game-speed") {
            int s = 0;
            // The order matters: std::stoi runs only on one to three digits, so it can neither
            // throw nor overflow. "75" is accepted, "80" fails ValidSpeed and "1000" fails on
            // length.
            ok = !value.empty() && value.size() <= 3 && std::all_of(value.begin(), value.end(), ::isdigit) && ValidSpeed(s = std::stoi(value));
            if (ok) gameSpeed = s;
        } else if (name == "jump-buffer") {
            ok = ParseSwitch(value, jumpBuffer);
        } else if (name == "speedrun-timer") {
            ok = ParseSwitch(value, speedrunTimer);
        } else if (name == "language") {
            // KnownLanguage accepts an empty code, but a replay has to name its language.
            ok = KnownLanguage(value) && !value.empty();
            if (ok) language = value;
        } else {
            if (error) *error = "unknown option '" + name + "'";
            return false;
        }
        if (!ok) {
            if (error) *error = "option " + name + ": bad value '" + value + "'";
            return false;
        }
    }
    return true;
}

} // namespace QV
