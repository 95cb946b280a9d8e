#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Bounds.hpp"

class SpriteRenderer;
class Transform;

// The enabled sprite renderers filed by their cached world bounds in a grid
// of square cells, so a frame asks only the renderers near the view whether
// they changed, not every renderer in the course. A renderer is filed again
// when its transform moves (Transform::WatchMoves) or when, asked near the
// view, its bounds turn out to have changed (a new sprite or tiled size).
class SpriteGrid {
public:
    void Add(SpriteRenderer* r);
    void Remove(SpriteRenderer* r);
    // The renderers with a sprite whose bounds meet `view`, in the order they
    // were enabled, each with its bounds.
    struct Found {
        const SpriteRenderer* renderer;
        Bounds bounds;
    };
    void Near(const Bounds& view, std::vector<Found>& out);

    static constexpr float kCellSize = 8;   // world units a cell is wide and high
    static constexpr float kSlack = kCellSize; // world units around the view also asked: bounds that grew without a move
    static constexpr int kMaxCells = 64;    // a renderer covering more cells is asked every frame

private:
    struct Entry {
        SpriteRenderer* renderer = nullptr;
        uint64_t order = 0;   // when it was enabled: the draw order among equals
        Bounds filed;         // the bounds it is filed under
        bool wide = false;    // in wide_, not in cells
        bool inGrid = false;  // filed at all (a new or moved one waits for the next query)
        uint64_t stamp = 0;   // the query that last found it
    };
    struct CellRange {
        int x0, y0, x1, y1;
        long long count() const;
        bool operator==(const CellRange&) const = default;
    };
    static CellRange CellsOf(const Bounds& b);
    static uint64_t Key(int x, int y);
    void File(Entry& e);
    void Unfile(Entry& e);
    void FilePending();
    void Visit(Entry& e, const Bounds& view);

    std::unordered_map<const SpriteRenderer*, Entry> entries_;
    std::unordered_map<uint64_t, std::vector<Entry*>> cells_;
    std::unordered_map<const Transform*, std::vector<Entry*>> byTransform_;
    std::vector<Entry*> wide_, refile_;
    std::vector<const SpriteRenderer*> pending_;
    uint64_t nextOrder_ = 0, stamp_ = 0;
    std::vector<std::pair<uint64_t, Found>> found_; // reused each query
};
