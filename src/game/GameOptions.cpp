/*
 * Holds the player's options in one live record, moves it to and from the options file, and pushes
 * it into the systems that act on it. Load fills the record without applying it, so Apply has to
 * follow before bindings, language and game speed take effect. Save writes the live record unless
 * the run is transient, the file is held or the data folder may not be saved to. A smaller path
 * turns the options that shape a recorded run into name and value pairs and checks them on the way
 * back.
 */
#include "game/GameOptions.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"

namespace QV {
namespace {
std::string FilePath() { return DataFolder::PersistentDataPath() + "/" + GameOptions::kFileName; }

bool ValidSpeed(int s) { return std::find(std::begin(GameOptions::kGameSpeeds), std::end(GameOptions::kGameSpeeds), s) != std::end(GameOptions::kGameSpeeds); }

// The empty code passes because it stands for the desktop's language; FromReplay refuses it
// separately.
bool KnownLanguage(const std::string& code)
{
    if (code.empty()) return true;
    for (const Translations::Language& l : Translations::Languages())
        if (code == l.code) return true;
    return false;
}

// On any other text `out` keeps its value, so a bad switch changes nothing.
bool ParseSwitch(const std::string& s, bool& out)
{
    if (s != "on" && s != "off") return false;
    out = s == "on";
    return true;
}
} // namespace

GameOptions& GameOptions::current()
{
    static GameOptions options;
    // Load, Save and Apply go through here too, so an override is what they read and write.
    return overrideForTests ? *overrideForTests : options;
}

std::string GameOptions::ToJson() const
{
    nlohmann::json j = {{"fullscreen", fullscreen},     {"integerScaling", integerScaling},
                        {"vsync", vsync},               {"montage", montage},
                        {"musicVolume", musicVolume},
                        {"effectsVolume", effectsVolume}, {"gameSpeed", gameSpeed},
                        {"jumpBuffer", jumpBuffer},     {"speedrunTimer", speedrunTimer},
                        {"ghost", ghost},
                        {"language", language},         {"bindings", bindings.ToJson()}};
    return j.dump(2);
}

GameOptions GameOptions::FromJson(const JsonFieldReader::Json& doc, const std::string& file)
{
    GameOptions o;
    JsonFieldReader f(doc, file);
    f.Read("fullscreen", o.fullscreen);
    f.Read("integerScaling", o.integerScaling);
    f.Read("vsync", o.vsync);
    f.Read("montage", o.montage);
    f.Read("musicVolume", o.musicVolume, 0, 100);
    f.Read("effectsVolume", o.effectsVolume, 0, 100);
    // Read into a local first: 60 passes the 0 to 100 range but is not an offered speed, so it is
    // rejected and the option stays at 100.
    int speed = o.gameSpeed;
    if (f.Read("gameSpeed", speed, 0, 100)) {
        if (ValidSpeed(speed)) o.gameSpeed = speed;
        else f.Reject("gameSpeed", "expected 100, 75 or 50");
    }
    f.Read("jumpBuffer", o.jumpBuffer);
    f.Read("speedrunTimer", o.speedrunTimer);
    f.Read("ghost", o.ghost);
    std::string language;
    if (f.Read("language", language)) {
        if (KnownLanguage(language)) o.language = language;
        else f.Reject("language", "expected en, es, pt or \"\"");
    }
    if (const auto* b = f.Object("bindings")) {
        std::string error;
        if (!o.bindings.FromJson(nlohmann::json(*b), error)) f.Reject("bindings", error);
    }
    return o;
}

void GameOptions::Load()
{
    const std::string path = FilePath();
    GameOptions& o = current();
    // Starting from the defaults keeps values of an earlier load from lingering when there is no
    // document to read.
    o = GameOptions();
    DataFile::Loaded file = DataFile::Load(path, "the options", kMaxFileBytes);
    held = !file.MaySave();
    if (file.doc) o = FromJson(*file.doc, path);
}

bool GameOptions::Save()
{
    // Reports success without touching the disk, so a transient run does not look like a failed
    // save.
    if (transient) return true;
    if (held || !DataFolderLock::MaySave()) return false; // each said once already
    std::string error;
    if (AtomicFile::Write(FilePath(), current().ToJson(), error)) return true;
    Log::Error("cannot save the options: " + error);
    return false;
}

void GameOptions::Apply()
{
    const GameOptions& o = current();
    KeyBindings::Current() = o.bindings;
    std::string wanted = o.language.empty() ? Translations::DesktopLanguage() : o.language;
    if (wanted != Translations::Current()) Translations::SetLanguage(wanted);
    Time::SetTimeScale(TimeScale());
}

std::map<std::string, std::string> GameOptions::ForReplay() const
{
    // An empty language is recorded as the one in use, so the replay does not depend on the
    // desktop's language.
    return {{"game-speed", std::to_string(gameSpeed)},
            {"jump-buffer", jumpBuffer ? "on" : "off"},
            {"speedrun-timer", speedrunTimer ? "on" : "off"},
            {"language", language.empty() ? Translations::Current() : language}};
}

// Display, sound, ghost and bindings stay as they are. Names are handled in sorted order, and
// those before a bad one have already been applied when this returns false.
bool GameOptions::FromReplay(const std::map<std::string, std::string>& values, std::string& error)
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
            // Length and digits are checked before std::stoi runs, so it cannot throw; "050"
            // passes as 50, while "60" fails in ValidSpeed.
            ok = !value.empty() && value.size() <= 3 && std::all_of(value.begin(), value.end(), ::isdigit) && ValidSpeed(s = std::stoi(value));
            if (ok) gameSpeed = s;
        } else if (name == "jump-buffer") {
            ok = ParseSwitch(value, jumpBuffer);
        } else if (name == "speedrun-timer") {
            ok = ParseSwitch(value, speedrunTimer);
        } else if (name == "language") {
            ok = KnownLanguage(value) && !value.empty();
            if (ok) language = value;
        } else {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (!ok) {
            error = "option " + name + ": bad value '" + value + "'";
            return false;
        }
    }
    return true;
}

} // namespace QV
