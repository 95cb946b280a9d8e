/*
 * Lends a point list to the float-list visit as flat numbers, then rebuilds it, so seven floats
 * give two points.
 */
#include "platform/core/FieldVisitor.hpp"

void FieldVisitor::Visit(const char* name, std::vector<Vector3>& v)
{
    std::vector<float> flat;
    flat.reserve(v.size() * 3);
    for (const Vector3& p : v) flat.insert(flat.end(), {p.x, p.y, p.z});
    Visit(name, flat);
    v.clear();
    for (size_t i = 0; i + 2 < flat.size(); i += 3) v.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
}
