// The scroll and table wrappers: content offsets between layout units and pixels, the
// content layout type, and a table fed by a data source and delegate with recycled cells.

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/wrappers/GLScrollView.h"
#include "vannic/framework/Widgets/wrappers/GLTableView.h"

namespace widgets_test {
namespace {

class ScrollWrappersTest : public ViewsTest {};

TEST_F(ScrollWrappersTest, ContentOffsetTruncatesThenScalesThenRounds) {
    struct Case {
        float scale;
        ::Point set;
        Drawing::IntPoint stored;
        ::Point read;
    };
    const Case cases[] = {
        {2.0f, {10.9, -20.5}, {20, -40}, {10, -20}},
        {1.8f, {0, -7}, {0, -13}, {0, -7}},
        {1.5f, {3, 1}, {5, 2}, {3, 1}},  // 4.5 and 1.5 round away from zero
    };
    for (const Case& c : cases) {
        Views::setScalingFactor(c.scale);
        Ref<GLScrollView> scroll = GLView::create<GLScrollView>();
        scroll->setContentOffset(c.set);
        const Drawing::IntPoint stored = scroll->scrollView()->contentView->layer()->position;
        EXPECT_EQ(stored.x, c.stored.x) << c.scale;
        EXPECT_EQ(stored.y, c.stored.y) << c.scale;
        EXPECT_EQ(scroll->contentOffset().x, c.read.x) << c.scale;
        EXPECT_EQ(scroll->contentOffset().y, c.read.y) << c.scale;
    }
}

TEST_F(ScrollWrappersTest, LayoutTypeInstallsOneManagerPerChange) {
    Ref<GLScrollView> scroll = GLView::create<GLScrollView>();
    Views::LayoutManager* initial = scroll->scrollView()->contentLayoutManager();
    scroll->setLayoutType(0);
    EXPECT_EQ(scroll->scrollView()->contentLayoutManager(), initial);
    scroll->setLayoutType(1);
    Views::LayoutManager* vertical = scroll->scrollView()->contentLayoutManager();
    auto* stack = dynamic_cast<Views::StackLayoutManager*>(vertical);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->direction, Views::StackLayoutManager::Direction::Vertical);
    scroll->setLayoutType(1);
    EXPECT_EQ(scroll->scrollView()->contentLayoutManager(), vertical);
    scroll->setLayoutType(2);
    stack = dynamic_cast<Views::StackLayoutManager*>(scroll->scrollView()->contentLayoutManager());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->direction, Views::StackLayoutManager::Direction::Horizontal);
    scroll->setLayoutType(7);
    EXPECT_EQ(dynamic_cast<Views::StackLayoutManager*>(scroll->scrollView()->contentLayoutManager()), nullptr);
    EXPECT_EQ(scroll->layoutType(), 7);
}

class TableRowsSource : public GLTableViewDataSource, public GLTableViewDelegate {
public:
    unsigned numberOfElementsInTableView(GLTableView*) override { return rows; }
    Ref<GLTableViewCell> tableViewCellAtIndex(GLTableView* table, unsigned index) override {
        asked.push_back(index);
        if (nilCells) return {};
        Ref<GLTableViewCell> cell = table->dequeueReusableCellWithClass(GLView::staticClassInfo());
        cell->contentView()->setLayoutSize(::Size{-2, 44});
        cell->contentView()->setTag(static_cast<int>(index));
        views.push_back(cell->contentView().get());
        return cell;
    }
    int tableViewDimensionForIndex(GLTableView*, unsigned) override { return 44; }

    unsigned rows = 3;
    bool nilCells = false;
    std::vector<unsigned> asked;
    std::vector<GLView*> views;
};

class GLTableViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        table = GLView::create<GLTableView>();
        table->setLayoutSize(::Size{320, 100});
    }
    void TearDown() override {
        table = nullptr;
        ViewsTest::TearDown();
    }
    void reload() {
        table->reloadData();
        table->handle()->layoutSubviews();
    }
    Ref<GLTableView> table;
    TableRowsSource source;
};

TEST_F(GLTableViewTest, AsksForTheRowsThatReachTheViewport) {
    source.rows = 5;
    table->setDataSource(&source);
    table->setDelegate(&source);
    reload();
    EXPECT_EQ(source.asked, (std::vector<unsigned>{0, 1, 2}));  // row 2 starts at 88
}

TEST_F(GLTableViewTest, WithoutADelegateEveryRowIsAsked) {
    source.rows = 6;
    table->setDataSource(&source);
    reload();
    EXPECT_EQ(source.asked, (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    table->setDataSource(nullptr);
    source.asked.clear();
    reload();
    EXPECT_TRUE(source.asked.empty());
}

TEST_F(GLTableViewTest, ReloadHandsTheSameViewsOutAgain) {
    table->setDataSource(&source);
    table->setDelegate(&source);
    reload();
    const std::vector<GLView*> first = source.views;
    source.views.clear();
    reload();
    EXPECT_EQ(source.views, first);
    EXPECT_EQ(table->tableView()->scrollView->contentView->subviews().size(), 3u);
}

TEST_F(GLTableViewTest, NilCellsShowNothing) {
    source.nilCells = true;
    table->setDataSource(&source);
    table->setDelegate(&source);
    reload();
    EXPECT_EQ(source.asked.size(), 3u);
    EXPECT_TRUE(table->tableView()->scrollView->contentView->subviews().empty());
}

TEST_F(GLTableViewTest, AGoneTableAnswersNothing) {
    table->setDataSource(&source);
    Ref<Widgets::TableViewAdapter> adapter(table->tableView()->adapter.get());
    table = nullptr;
    EXPECT_EQ(adapter->numberOfElements(), 0u);
    EXPECT_EQ(adapter->cellForIndex(0), nullptr);
}

}  // namespace
}  // namespace widgets_test
