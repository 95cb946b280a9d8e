/*
 * Finds the sprite renderers near a view by filing each under the grid cells its bounds cover.
 * Added and moved renderers are only noted; the next Near files them first, then visits the cells,
 * and files again those whose bounds had changed. The cells, the wide list and the transform index
 * all hold pointers into entries_, whose elements keep their address when the map grows, so an
 * entry must leave them all before it is erased.
 */
#include "platform/render/SpriteGrid.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
constexpr float kMaxCell = 1 << 20; // cells from the origin: what lies further is clamped, so indices fit in int

// Clamped (NaN included) before the conversion, which is undefined out of range.
int CellOf(float v)
{
    // Floor, not truncation, keeps cells even across the origin: with 8-unit cells, -0.5 falls in
    // cell -1 and 20 in cell 2.
    const float c = std::floor(v / SpriteGrid::kCellSize);
    // Negated because a comparison with NaN is false, which sends NaN to the lowest cell.
    if (!(c > -kMaxCell)) return -static_cast<int>(kMaxCell);
    if (!(c < kMaxCell)) return static_cast<int>(kMaxCell);
    return static_cast<int>(c);
}
bool Same(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }
} // namespace

long long SpriteGrid::CellRange::count() const
{
    // Both ends are inclusive. Clamped ranges can span over two million cells a side, so the
    // product needs 64 bits.
    return (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1);
}

SpriteGrid::CellRange SpriteGrid::CellsOf(const Bounds& b)
{
    return {CellOf(b.min.x), CellOf(b.min.y), CellOf(b.max.x), CellOf(b.max.y)};
}

uint64_t SpriteGrid::Key(int x, int y)
{
    // Going through uint32_t stops a negative y from sign-extending over x's half.
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
}

void SpriteGrid::Add(SpriteRenderer* r)
{
    Entry& e = entries_[r];
    e = Entry{};
    e.renderer = r;
    e.order = nextOrder_++;
    byTransform_[&r->gameObject().transform()].push_back(&e);
    pending_.push_back(r);
}

void SpriteGrid::Remove(SpriteRenderer* r)
{
    auto it = entries_.find(r);
    if (it == entries_.end()) return;
    Entry* e = &it->second;
    Unfile(*e);
    auto t = byTransform_.find(&r->gameObject().transform());
    if (t != byTransform_.end()) {
        std::erase(t->second, e);
        if (t->second.empty()) byTransform_.erase(t);
    }
    std::erase(refile_, e);
    entries_.erase(it);
}

void SpriteGrid::File(Entry& e)
{
    const Bounds b = e.renderer->bounds();
    const CellRange c = CellsOf(b);
    e.renderer->gameObject().transform().WatchMoves();
    // Most moves stay within the same cells: nothing to refile.
    if (e.inGrid && c == CellsOf(e.filed)) {
        e.filed = b;
        return;
    }
    // Must run before filed is overwritten, since Unfile recomputes the old cells from it.
    Unfile(e);
    e.filed = b;
    e.inGrid = true;
    // A range of 8 x 8 cells is 64 and still goes in the grid; 9 x 8 is 72 and goes in the wide
    // list.
    e.wide = c.count() > kMaxCells;
    if (e.wide) {
        wide_.push_back(&e);
    } else {
        for (int x = c.x0; x <= c.x1; ++x)
            for (int y = c.y0; y <= c.y1; ++y) cells_[Key(x, y)].push_back(&e);
    }
}

void SpriteGrid::Unfile(Entry& e)
{
    if (!e.inGrid) return;
    e.inGrid = false;
    if (e.wide) {
        std::erase(wide_, &e);
        return;
    }
    const CellRange c = CellsOf(e.filed);
    for (int x = c.x0; x <= c.x1; ++x)
        for (int y = c.y0; y <= c.y1; ++y) {
            auto cell = cells_.find(Key(x, y));
            if (cell == cells_.end()) continue;
            std::erase(cell->second, &e);
            if (cell->second.empty()) cells_.erase(cell);
        }
}

void SpriteGrid::FilePending()
{
    std::vector<const Transform*>& moved = Transform::MovedSinceWatch();
    for (const Transform* t : moved) {
        auto it = byTransform_.find(t);
        if (it == byTransform_.end()) continue;
        for (Entry* e : it->second) pending_.push_back(e->renderer);
    }
    moved.clear();
    // A renderer removed since it was listed is simply not found.
    for (const SpriteRenderer* r : pending_) {
        auto it = entries_.find(r);
        if (it != entries_.end()) File(it->second);
    }
    pending_.clear();
}

void SpriteGrid::Visit(Entry& e, const Bounds& view)
{
    // A renderer spanning several cells is met once per cell; the stamp lets only the first
    // meeting count.
    if (e.stamp == stamp_) return;
    e.stamp = stamp_;
    const SpriteRenderer* r = e.renderer;
    const Bounds b = r->bounds();
    // Filed later, because File may change the very cell lists Near is walking.
    if (!Same(b, e.filed)) refile_.push_back(&e);
    if (r->sprite && b.Intersects(view)) found_.push_back({e.order, {r, b}});
}

void SpriteGrid::Near(const Bounds& view, std::vector<Found>& out)
{
    FilePending();
    // Raised before any visit, so a new entry's stamp of 0 never looks already visited.
    ++stamp_;
    found_.clear();
    Bounds reach = view;
    reach.Expand(kSlack);
    const CellRange c = CellsOf(reach);
    // Takes the cheaper walk: 48 cells against 20 entries scans the entries, wide ones included.
    if (c.count() > static_cast<long long>(entries_.size())) {
        for (auto& [r, e] : entries_) Visit(e, view);
    } else {
        for (int x = c.x0; x <= c.x1; ++x)
            for (int y = c.y0; y <= c.y1; ++y) {
                auto cell = cells_.find(Key(x, y));
                if (cell == cells_.end()) continue;
                for (Entry* e : cell->second) Visit(*e, view);
            }
        for (Entry* e : wide_) Visit(*e, view);
    }
    for (Entry* e : refile_) File(*e);
    refile_.clear();
    // Cells and hash maps yield no useful order, so the enabling order is restored here.
    std::sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (const auto& f : found_) out.push_back(f.second);
}
