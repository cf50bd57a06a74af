#pragma once
// The wrapper of a widget table: a data source answers the row count and the cells, a
// delegate the row extents, and row views are recycled per wrapper class.

#include "vannic/framework/Widgets/widgets/TableView.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

class GLTableView;

// Hands out a pool record and the wrapper of its row view.
class GLTableViewCell : public Object {
    DECLARE_CLASS(GLTableViewCell, Object)
public:
    // Wraps the record's view, or makes a new view of the class and stores it in the record.
    GLTableViewCell* initWithHandle(Widgets::TableViewCell* handle, const ClassInfo& viewClass);
    const Ref<GLView>& contentView() const { return contentView_; }
    Widgets::TableViewCell* handle() const { return handle_; }

private:
    Ref<GLView> contentView_;
    Widgets::TableViewCell* handle_ = nullptr;
};

class GLTableViewDataSource {
public:
    virtual ~GLTableViewDataSource() = default;
    virtual unsigned numberOfElementsInTableView(GLTableView* tableView) = 0;
    // A cell from the table's dequeueReusableCellWithClass, made during this call.
    virtual Ref<GLTableViewCell> tableViewCellAtIndex(GLTableView* tableView, unsigned index) = 0;
};

class GLTableViewDelegate {
public:
    virtual ~GLTableViewDelegate() = default;
    // Layout units: the height of a row in a vertical table, its width in a horizontal one.
    virtual int tableViewDimensionForIndex(GLTableView* tableView, unsigned index) = 0;
};

class GLTableView : public GLView {
    DECLARE_CLASS(GLTableView, GLView)
public:
    Views::View* createHandleView() override;
    // Gives the table its adapter, whose actions the data source and delegate fill.
    GLView* init() override;
    Widgets::TableView* tableView() const { return dynamic_cast<Widgets::TableView*>(handle()); }

    // Neither is kept alive; nil leaves no rows, or rows of extent 0.
    void setDataSource(GLTableViewDataSource* dataSource);
    GLTableViewDataSource* dataSource() const { return dataSource_; }
    void setDelegate(GLTableViewDelegate* delegate);
    GLTableViewDelegate* delegate() const { return delegate_; }

    unsigned numberOfElements();
    // Null when there is no data source or it answers no cell.
    Widgets::TableViewCell* cellForIndex(unsigned index);
    int dimensionForIndex(unsigned index);
    Ref<GLTableViewCell> dequeueReusableCellWithClass(const ClassInfo& viewClass);
    void reloadData();

private:
    GLTableViewDataSource* dataSource_ = nullptr;
    GLTableViewDelegate* delegate_ = nullptr;
};
