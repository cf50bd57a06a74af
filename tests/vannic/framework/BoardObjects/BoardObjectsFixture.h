#pragma once
// A fresh own board (the board's fixture) with the drive-star data a test fills in, a
// recording particle decorator behind every drive star and a game screen whose answers a
// test sets.

#include <string>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/test_support/FakeBoardObjectVisuals.h"
#include "tests/test_support/MadeDriveStars.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

class BoardObjectsTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(visuals_);
        SingletonSlot<GameScreenServices>::install(screen_);
        context().setDriveStarData(Dictionary::mutableDictionary());
    }
    void TearDown() override {
        madeStars_.clear();
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<BoardObjectVisuals>::reset();
        BoardTest::TearDown();
    }

    void setEntry(const std::string& key, const Ref<Dictionary>& entry) { context().driveStarData()->setObject(Value(entry), Value(key)); }

    // An item with a view; sizes in server units.
    Ref<TestItem> viewItem(int32_t id, const Ref<Dictionary>& view, int32_t width = 120, int32_t height = 120) {
        Ref<TestItem> item = addItem(id, width, height);
        item->setItemView(Mutable<Dictionary>(view));
        return item;
    }

    template <class T>
    Ref<T> starFor(const Ref<CellBase>& cell) {
        Ref<T> star = make<T>();
        star->initWithModel(cell.get());
        return madeStars_.keep(star);
    }

    static std::string texture(const BillboardPrimitive* billboard) {
        return billboard ? std::string(billboard->currentTexture().view()) : std::string("<none>");
    }

    Ref<RecordingVisuals> visuals_ = make<RecordingVisuals>();
    Ref<FakeGameScreenServices> screen_ = make<FakeGameScreenServices>();
    MadeDriveStars madeStars_;
};
