#include "vannic/framework/Widgets/wrappers/GLTableView.h"

DEFINE_CLASS(GLTableView)
DEFINE_CLASS(GLTableViewCell)

namespace {

// The adapter's actions call back into the wrapper, which they do not keep alive; once it is
// gone they answer nothing.
template <class R, class A>
class GLTableViewCall : public Core::Action<R, A> {
public:
    using Call = R (*)(GLTableView&, A);
    GLTableViewCall(GLTableView* table, Call call) : table_(table), call_(call) {}
    R invoke(A argument) override {
        const Ref<GLTableView> table = table_.lock();
        return table ? call_(*table, argument) : R{};
    }

private:
    WeakRef<GLTableView> table_;
    Call call_;
};

unsigned countOf(GLTableView& table, void*) { return table.numberOfElements(); }
Widgets::TableViewCell* cellOf(GLTableView& table, unsigned index) { return table.cellForIndex(index); }
int dimensionOf(GLTableView& table, unsigned index) { return table.dimensionForIndex(index); }

}  // namespace

// ---- cell ----

GLTableViewCell* GLTableViewCell::initWithHandle(Widgets::TableViewCell* handle, const ClassInfo& viewClass) {
    handle_ = handle;
    if (!handle) return this;
    if (Views::View* view = handle->view.get()) {
        contentView_ = GLView::viewWithHandle(view);
        return this;
    }
    contentView_ = cast<GLView>(viewClass.createInstance());
    if (!contentView_) return this;
    contentView_->init();
    handle->view = contentView_->handle();
    return this;
}

// ---- table ----

Views::View* GLTableView::createHandleView() { return Widgets::TableView::create(); }

GLView* GLTableView::init() {
    Core::AutoreleaseScope scope;
    GLView::init();
    if (Widgets::TableView* table = tableView(); table && !table->adapter.get()) table->adapter = Core::create<Widgets::TableViewAdapter>();
    return this;
}

void GLTableView::setDataSource(GLTableViewDataSource* dataSource) {
    Core::AutoreleaseScope scope;
    dataSource_ = dataSource;
    Widgets::TableView* table = tableView();
    if (!table || !table->adapter.get()) return;
    Widgets::TableViewAdapter& adapter = *table->adapter;
    if (dataSource) {
        adapter.countAction = Core::create<GLTableViewCall<unsigned, void*>>(this, &countOf);
        adapter.cellAction = Core::create<GLTableViewCall<Widgets::TableViewCell*, unsigned>>(this, &cellOf);
    } else {
        adapter.countAction = Core::create<Core::Action<unsigned, void*>>();
        adapter.cellAction = Core::create<Core::Action<Widgets::TableViewCell*, unsigned>>();
    }
}

void GLTableView::setDelegate(GLTableViewDelegate* delegate) {
    Core::AutoreleaseScope scope;
    delegate_ = delegate;
    Widgets::TableView* table = tableView();
    if (!table || !table->adapter.get()) return;
    if (delegate) table->adapter->dimensionAction = Core::create<GLTableViewCall<int, unsigned>>(this, &dimensionOf);
    else table->adapter->dimensionAction = Core::create<Core::Action<int, unsigned>>();
}

unsigned GLTableView::numberOfElements() { return dataSource_ ? dataSource_->numberOfElementsInTableView(this) : 0; }

Widgets::TableViewCell* GLTableView::cellForIndex(unsigned index) {
    if (!dataSource_) return nullptr;
    const Ref<GLTableViewCell> cell = dataSource_->tableViewCellAtIndex(this, index);
    return cell ? cell->handle() : nullptr;
}

int GLTableView::dimensionForIndex(unsigned index) { return delegate_ ? delegate_->tableViewDimensionForIndex(this, index) : 0; }

Ref<GLTableViewCell> GLTableView::dequeueReusableCellWithClass(const ClassInfo& viewClass) {
    Widgets::TableView* table = tableView();
    Widgets::TableViewCell* record = table ? table->dequeueReusableCell(viewClass.name()) : nullptr;
    Ref<GLTableViewCell> cell = make<GLTableViewCell>();
    cell->initWithHandle(record, viewClass);
    return cell;
}

void GLTableView::reloadData() {
    if (Widgets::TableView* table = tableView()) table->reloadData();
}
