/*
 * Build fills one fixture definition with the collider's material, trigger flag and user data,
 * then passes it to the adder for the outline's kind. Each adder brings the geometry into place
 * through `where`, copies the definition, points the copy at a shape on its own stack and appends
 * the new fixture to `out`. The stack shape is enough because CreateFixture clones it.
 */
#include "platform/physics/detail/ShapeBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/B2Convert.hpp"
#include "platform/physics/detail/PolygonSplitter.hpp"

bool ShapeBuilder::Build(Collider& c, b2Body& body, const Placement& where, std::vector<b2Fixture*>& out)
{
    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0 : kDensity; // zones add no mass
    def.userData.pointer = UserDataOf(c);
    switch (c.outline().kind) {
    case Collider::Outline::Kind::Box: return AddBox(c, body, where, def, out);
    case Collider::Outline::Kind::Circle: return AddCircle(c, body, where, def, out);
    case Collider::Outline::Kind::Polygon: return AddPolygon(c, body, where, def, out);
    }
    return false;
}

bool ShapeBuilder::AddBox(Collider& c, b2Body& body, const Placement& where, const b2FixtureDef& def,
                          std::vector<b2Fixture*>& out)
{
    Vector2 half = c.outline().halfSize;
    // Mirroring gives a negative scale, so the sign is dropped before the size check: a half width
    // of 0.5 at scale -2 becomes 1.
    float hx = std::fabs(half.x * where.scale.x), hy = std::fabs(half.y * where.scale.y);
    if (hx < kMinHalfSize || hy < kMinHalfSize) return false;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, ToB2(where.Apply(c.offset)), where.angle);
    b2FixtureDef d = def;
    d.shape = &box;
    out.push_back(body.CreateFixture(&d));
    return true;
}

bool ShapeBuilder::AddCircle(Collider& c, b2Body& body, const Placement& where, const b2FixtureDef& def,
                             std::vector<b2Fixture*>& out)
{
    // A Box2D circle has one radius, so the larger axis scale wins: radius 0.5 at scale (2, -3)
    // becomes 1.5.
    float r = std::fabs(c.outline().radius) * std::max(std::fabs(where.scale.x), std::fabs(where.scale.y));
    if (r < kMinHalfSize) return false;
    b2CircleShape circle;
    circle.m_p = ToB2(where.Apply(c.offset));
    circle.m_radius = r;
    b2FixtureDef d = def;
    d.shape = &circle;
    out.push_back(body.CreateFixture(&d));
    return true;
}

bool ShapeBuilder::AddPolygon(Collider& c, b2Body& body, const Placement& where, const b2FixtureDef& def,
                              std::vector<b2Fixture*>& out)
{
    const std::vector<Vector2>* points = c.outline().points;
    if (!points || points->empty()) return true; // nothing asked for yet
    std::vector<Vector2> placed;
    placed.reserve(points->size());
    for (Vector2 p : *points) placed.push_back(where.Apply(c.offset + p));
    std::vector<std::vector<Vector2>> pieces;
    // A false result does not stop the loop: the pieces that did come out still become fixtures,
    // and the caller learns of the gap from the return value.
    bool whole = PolygonSplitter::Split(std::move(placed), pieces);
    for (auto& piece : pieces) {
        // Fixed size, so Split must keep each piece within kMaxPieceVertices points.
        b2Vec2 v[PolygonSplitter::kMaxPieceVertices];
        for (size_t i = 0; i < piece.size(); ++i) v[i] = ToB2(piece[i]);
        b2PolygonShape poly;
        poly.Set(v, static_cast<int32>(piece.size()));
        b2FixtureDef d = def;
        d.shape = &poly;
        out.push_back(body.CreateFixture(&d));
    }
    return whole;
}
