#include "ui/DisplayFPS.hpp"

#include <cmath>
#include <string>

#include "game/NumberText.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UIText.hpp"

namespace QV {

void DisplayFPS::Fields(FieldVisitor& v)
{
    v("updateInterval", updateInterval);
    v("fpsLabel", fpsLabel);
    v("rewarded_ads_interval", rewarded_ads_interval);
    v("show_banners", show_banners);
    v("interstitial_interval", interstitial_interval);
    v("FPS", FPS);
}

void DisplayFPS::Start()
{
    gameObject().SetActive(false);
    fpsLabel = gameObject().GetComponent<UIText>();
}

void DisplayFPS::Update()
{
    if (rewarded_ads_interval) {
        ShowRemoteIntervals();
        return;
    }
    CountFrame();
}

void DisplayFPS::ShowRemoteIntervals()
{
    const RemoteConfig* config = RemoteConfig::instance;
    if (!config) return; // a scene started without the consent screen has no remote settings
    // In decimal as the hint's log line writes it: 60.5 is not 61.
    rewarded_ads_interval->text = NumberText(config->rewardedAdInterval);
    if (UIText* t = interstitial_interval.get()) t->text = std::to_string(config->interstitialInterval);
}

// Averages the rates of single frames: at normal speed, frames of 0.02 and 0.04 s give (50 + 25) /
// 2 = 37.5.
void DisplayFPS::CountFrame()
{
    const float dt = Time::deltaTime();
    timeleft -= dt;
    // A stopped clock has no frame rate to add.
    if (dt > 0) accum += Time::timeScale() / dt;
    frames += 1;
    // `timeleft` starts at 0, so the first frame with time on the clock refreshes the label at
    // once.
    if (timeleft > 0) return;
    FPS = frames > 0 ? accum / frames : 0;
    if (UIText* label = fpsLabel.get()) label->text = std::to_string(static_cast<long>(std::lround(FPS)));
    // All three are reset together, so no frame counts towards two intervals.
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

} // namespace QV
