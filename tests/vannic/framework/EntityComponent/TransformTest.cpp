// Transforms: the local matrix's order, lazy rebuilding, and the hierarchical value along a
// chain of entities, with the parent's transform looked up again after a move.
#include "tests/vannic/framework/EntityComponent/EntityComponentFixture.h"

namespace {

class TransformTest : public EntityComponentTest {
protected:
    static Ref<ESTransformComponent> transform(ESEntity& e, Vertex position, float scale = 1) {
        Ref<ESTransformComponent> t = make<ESTransformComponent>();
        t->setPosition(position);
        t->scale(scale, scale, scale);
        e.addComponent(t);
        return t;
    }
    static Vertex mapped(const Matrix4x4& m, Vertex v) {
        m.transformPoint(v);
        return v;
    }
};

#define EXPECT_VERTEX(v, ex, ey, ez)       \
    do {                                   \
        const Vertex got = (v);            \
        EXPECT_NEAR(got.x, ex, 1e-5);      \
        EXPECT_NEAR(got.y, ey, 1e-5);      \
        EXPECT_NEAR(got.z, ez, 1e-5);      \
    } while (0)

TEST_F(TransformTest, ThePositionIsAppliedInsideTheRotatedFrame) {
    Ref<ESTransformComponent> t = make<ESTransformComponent>();
    EXPECT_VERTEX(mapped(t->matrixValue(), {1, 2, 3}), 1, 2, 3);
    t->setZRotation(90);
    t->setXPos(1);
    EXPECT_VERTEX(mapped(t->matrixValue(), {0, 0, 0}), 0, 1, 0);
    // The same value marks nothing; setPosition always does.
    t->setXPos(1);
    EXPECT_FALSE(t->matrixDirty());
    t->setPosition({1, 0, 0});
    EXPECT_TRUE(t->matrixDirty());
    t->translate(1, 0, 0);
    t->rotate(0, 0, -90);
    t->scale(3, 1, 1);
    EXPECT_VERTEX(mapped(t->matrixValue(), {1, 0, 0}), 5, 0, 0);
}

TEST_F(TransformTest, AChildsHierarchicalValueAddsPositionsMultipliesScalesAndMatrices) {
    Ref<ESEntity> parent = entity("parent"), child = entity("child"), grandchild = entity("grandchild");
    transform(*parent, {10, 0, 0}, 2);
    Ref<ESTransformComponent> c = transform(*child, {1, 2, 3});
    parent->addChild(child);
    Ref<ESTransformComponent> h = c->hierarchicalValue();
    EXPECT_VERTEX(h->nonPropagatablePosition(), 11, 2, 3);
    EXPECT_VERTEX(h->nonPropagatableScale(), 2, 2, 2);
    EXPECT_VERTEX(mapped(h->matrixValue(), {0, 0, 0}), 12, 4, 6);
    EXPECT_VERTEX(c->nonPropagatablePosition(), 1, 2, 3);  // the child itself is unchanged

    // Under an entity without a transform: a copy of itself.
    Ref<ESEntity> bare = entity("bare");
    bare->addChild(grandchild);
    Ref<ESTransformComponent> g = transform(*grandchild, {4, 0, 0});
    Ref<ESTransformComponent> alone = g->hierarchicalValue();
    EXPECT_TRUE(alone->precalculated());
    EXPECT_NE(alone.get(), g.get());
    EXPECT_VERTEX(alone->nonPropagatablePosition(), 4, 0, 0);

    // Moved under the child: the remembered parent transform is dropped.
    child->addChild(grandchild);
    EXPECT_VERTEX(g->hierarchicalValue()->nonPropagatablePosition(), 15, 2, 3);
    parent->removeChild(child.get());
    child->setParent(nullptr);
    EXPECT_VERTEX(g->hierarchicalValue()->nonPropagatablePosition(), 5, 2, 3);
}

TEST_F(TransformTest, TheRememberedParentTransformDoesNotOutliveIt) {
    Ref<ESEntity> parent = entity("parent"), child = entity("child");
    Ref<ESTransformComponent> p = transform(*parent, {10, 0, 0});
    Ref<ESTransformComponent> c = transform(*child, {1, 0, 0});
    parent->addChild(child);
    EXPECT_VERTEX(c->hierarchicalValue()->nonPropagatablePosition(), 11, 0, 0);
    parent->removeComponent(p.get());
    p = nullptr;
    EXPECT_VERTEX(c->hierarchicalValue()->nonPropagatablePosition(), 1, 0, 0);
    transform(*parent, {20, 0, 0});
    EXPECT_VERTEX(c->hierarchicalValue()->nonPropagatablePosition(), 21, 0, 0);
}

}  // namespace
