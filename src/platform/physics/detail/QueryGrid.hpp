#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The solid fixtures filed by the grid cells their boxes cover, for queries.
// Box2D's tree suits its own pair finding, but a short ray in a long level
// walks a dozen levels of overlapping nodes there; here it reads one or two
// cells, and a long ray stops at the first cell past its nearest hit.
class QueryGrid {
public:
    static constexpr float kCell = 1.2f;    // units; two tiles
    static constexpr float kMargin = 1e-3f; // units; shapes on a cell edge are filed on both sides
    static constexpr int kMaxCells = 4096;  // a shape covering more is checked by every query instead

    // Returns the proxy id the fixture is known by.
    int Add(b2Fixture& f);
    void Remove(int proxy);
    // After the fixture's body moved.
    void Refresh(int proxy);

    // visit(fixture, inFirstCell) for each fixture filed along p1 -> p2, cell
    // by cell from p1, each once; stops at the first cell that starts beyond
    // visit.Limit() (a fraction of the segment).
    template <class Visit>
    void WalkSegment(b2Vec2 p1, b2Vec2 p2, Visit& visit);
    // visit(fixture) for each fixture filed in cells the box touches, each once.
    template <class Visit>
    void ForEachInBox(const b2AABB& box, Visit&& visit);

private:
    struct Span {
        int x0, y0, x1, y1;
        bool operator==(const Span&) const = default;
        bool big() const { return (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > kMaxCells; }
    };
    struct Proxy {
        b2Fixture* fixture = nullptr;
        Span span{};
        uint32_t stamp = 0;
    };
    static constexpr float kMaxCellIndex = 1 << 24; // cells either way; far ends of huge shapes are clamped
    // Clamped (NaN included) before the conversion, which is undefined out of range.
    static int CellOf(float v)
    {
        float c = std::floor(v / kCell);
        if (!(c > -kMaxCellIndex)) return -static_cast<int>(kMaxCellIndex);
        if (!(c < kMaxCellIndex)) return static_cast<int>(kMaxCellIndex);
        return static_cast<int>(c);
    }
    static uint64_t Key(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
    static Span SpanOf(const b2Fixture& f);
    void File(int proxy);
    void Unfile(int proxy);
    // True the first time a proxy is met in the current query.
    bool FirstMeeting(int proxy)
    {
        if (proxies_[proxy].stamp == stamp_) return false;
        proxies_[proxy].stamp = stamp_;
        return true;
    }
    template <class Visit>
    bool VisitCell(int x, int y, bool first, Visit& visit);
    void NextQuery();

    std::vector<Proxy> proxies_;
    std::vector<int> free_;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<int> big_;
    uint32_t stamp_ = 0;
};

template <class Visit>
bool QueryGrid::VisitCell(int x, int y, bool first, Visit& visit)
{
    auto it = cells_.find(Key(x, y));
    if (it == cells_.end()) return true;
    for (int p : it->second) {
        if (FirstMeeting(p)) visit(*proxies_[p].fixture, first);
        if (visit.Limit() < 0) return false;
    }
    return true;
}

template <class Visit>
void QueryGrid::WalkSegment(b2Vec2 p1, b2Vec2 p2, Visit& visit)
{
    NextQuery();
    for (int p : big_)
        if (FirstMeeting(p)) visit(*proxies_[p].fixture, true);
    // Amanatides and Woo: step to whichever cell edge the segment meets first.
    int x = CellOf(p1.x), y = CellOf(p1.y);
    int endX = CellOf(p2.x), endY = CellOf(p2.y);
    b2Vec2 d = p2 - p1;
    int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
    int stepY = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
    float tMaxX = stepX ? (static_cast<float>(x + (stepX > 0)) * kCell - p1.x) / d.x : INFINITY;
    float tMaxY = stepY ? (static_cast<float>(y + (stepY > 0)) * kCell - p1.y) / d.y : INFINITY;
    float tDeltaX = stepX ? kCell / std::fabs(d.x) : INFINITY;
    float tDeltaY = stepY ? kCell / std::fabs(d.y) : INFINITY;
    int cells = std::abs(endX - x) + std::abs(endY - y) + 1;
    float t = 0;
    for (int i = 0; i < cells; ++i) {
        if (t > visit.Limit() || !VisitCell(x, y, i == 0, visit)) return;
        if (tMaxX < tMaxY) {
            t = tMaxX;
            x += stepX;
            tMaxX += tDeltaX;
        } else {
            t = tMaxY;
            y += stepY;
            tMaxY += tDeltaY;
        }
    }
}

template <class Visit>
void QueryGrid::ForEachInBox(const b2AABB& box, Visit&& visit)
{
    NextQuery();
    for (int p : big_)
        if (FirstMeeting(p)) visit(*proxies_[p].fixture);
    Span span{CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x), CellOf(box.upperBound.y)};
    if (span.big()) {
        // Fewer shapes than cells: ask each shape instead of each cell.
        for (size_t p = 0; p < proxies_.size(); ++p)
            if (proxies_[p].fixture && FirstMeeting(static_cast<int>(p))) visit(*proxies_[p].fixture);
        return;
    }
    int x0 = span.x0, x1 = span.x1, y0 = span.y0, y1 = span.y1;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            auto it = cells_.find(Key(x, y));
            if (it == cells_.end()) continue;
            for (int p : it->second)
                if (FirstMeeting(p)) visit(*proxies_[p].fixture);
        }
}
