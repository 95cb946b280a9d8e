/*
 * Keeps debris pieces as a stack: OnCreate() fills it and publishes the pool through `instance`,
 * GetInstance() takes from the back and activates, ReturnInstance() deactivates and pushes back.
 */
#include "objects/BrickPartPool.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace QV {

void BrickPartPool::Fields(FieldVisitor& v)
{
    v("original", original);
    v("pool", pool);
}

void BrickPartPool::OnCreate()
{
    instance = this;
    pool.clear();
    pool.reserve(kCapacity);
    for (int i = 0; i < kCapacity; ++i) {
        SceneObject* piece = engine().Instantiate(original, transform().position());
        if (!piece) {
            Log::Error("BrickPartPool \"" + gameObject().name + "\": field \"original\": cannot make \"" + original +
                       "\"; the level has no debris");
            return;
        }
        piece->SetActive(false);
        pool.emplace_back(piece);
    }
}

void BrickPartPool::OnDestroy()
{
    // The check matters when another pool has since taken over `instance`; that one must stay
    // registered.
    if (instance == this) instance = nullptr;
}

SceneObject* BrickPartPool::GetInstance()
{
    while (!pool.empty()) {
        Ref<SceneObject> top = pool.back();
        pool.pop_back();
        // A piece a falling brick destroyed is gone for good.
        if (!top) continue;
        top->SetActive(true);
        return top.get();
    }
    return nullptr;
}

// Hand a piece back once per GetInstance(): a second entry would give the same object to two
// breaks.
void BrickPartPool::ReturnInstance(SceneObject& piece)
{
    piece.SetActive(false);
    pool.emplace_back(&piece);
}

} // namespace QV
