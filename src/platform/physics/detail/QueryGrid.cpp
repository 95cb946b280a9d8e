/*
 * Files fixtures under the grid cells their boxes cover. Ids index proxies_ and are reused through
 * free_. The stored span must match the cells that list the proxy, because Unfile finds them by
 * it; Refresh therefore unfiles before it replaces the span.
 */
#include "platform/physics/detail/QueryGrid.hpp"

#include <algorithm>

QueryGrid::Span QueryGrid::SpanOf(const b2Fixture& f)
{
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    // A box from x = 1.2 to 2 starts on a cell edge; the margin makes that 1.199, so it is filed
    // in cells 0 and 1.
    return {CellOf(box.lowerBound.x - kMargin), CellOf(box.lowerBound.y - kMargin),
            CellOf(box.upperBound.x + kMargin), CellOf(box.upperBound.y + kMargin)};
}

int QueryGrid::Add(b2Fixture& f)
{
    int id;
    if (free_.empty()) {
        id = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
    }
    proxies_[id] = {&f, SpanOf(f), 0};
    File(id);
    return id;
}

void QueryGrid::Remove(int proxy)
{
    Unfile(proxy);
    proxies_[proxy].fixture = nullptr;
    free_.push_back(proxy);
}

void QueryGrid::Refresh(int proxy)
{
    Span now = SpanOf(*proxies_[proxy].fixture);
    if (now == proxies_[proxy].span) return;
    Unfile(proxy);
    proxies_[proxy].span = now;
    File(proxy);
}

void QueryGrid::File(int proxy)
{
    const Span& s = proxies_[proxy].span;
    if (s.big()) {
        big_.push_back(proxy);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int y = s.y0; y <= s.y1; ++y) cells_[Key(x, y)].push_back(proxy);
}

void QueryGrid::Unfile(int proxy)
{
    const Span& s = proxies_[proxy].span;
    if (s.big()) {
        std::erase(big_, proxy);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int y = s.y0; y <= s.y1; ++y) {
            // Emptied cells stay: movers come back to them.
            std::vector<int>& cell = cells_[Key(x, y)];
            // Order within a cell does not matter, so the last entry fills the gap.
            auto it = std::find(cell.begin(), cell.end(), proxy);
            if (it == cell.end()) continue;
            *it = cell.back();
            cell.pop_back();
        }
}

void QueryGrid::NextQuery()
{
    // Stamp 0 is kept for proxies not met yet, so the counter skips it.
    if (++stamp_ != 0) return;
    // After 4 billion queries the stamps wrap: start them afresh.
    for (Proxy& p : proxies_) p.stamp = 0;
    stamp_ = 1;
}
