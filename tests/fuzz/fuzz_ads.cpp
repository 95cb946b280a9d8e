// An ad catalogue of any bytes: loading never throws, every number is in its
// range, every card's colour can be drawn, and there is always a card to show.
#include "FuzzSupport.hpp"
#include "platform/services/AdCatalog.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AdCatalog c = AdCatalog::Load(fuzz::WriteInput("ads.json", data, size));
    if (c.cards.empty() || !(c.failChance >= 0 && c.failChance <= 1)) __builtin_trap();
    if (c.bannerHeight < 0 || c.bannerHeight > AdCatalog::kMaxBannerHeight) __builtin_trap();
    for (float s : {c.loadSeconds, c.retrySeconds, c.interstitialClosableAfter, c.interstitialAutoCloseAfter, c.rewardedSeconds})
        if (!(s >= 0 && s <= AdCatalog::kMaxSeconds)) __builtin_trap();
    for (const AdCatalog::Card& card : c.cards)
        if (!AdCatalog::IsColour(card.colour)) __builtin_trap(); // the painter draws with it
    return 0;
}
