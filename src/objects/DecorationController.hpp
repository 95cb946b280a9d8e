#pragma once
#include <string>
#include <vector>

#include "import/IDeserializable.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

// Scenery a trap can change: a whole tree that an arrow cuts into a stump and
// a falling top. `frames` are the looks the level import chooses from.
class DecorationController final : public Behaviour, public IDeserializable {
    SNW_COMPONENT(DecorationController)
public:
    std::vector<std::string> frames; // sprite names, entry index - 1 for an imported index
    Ref<SceneObject> decoration;      // the whole tree, removed by the cut
    Ref<SceneObject> tree_base, tree_top; // shown by the cut

    void Fields(FieldVisitor& v) override;
    void CutTree();
    // The imported look: frame `index` counted from 1; false for one out of range.
    bool ShowFrame(int index);
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
};

} // namespace QV
