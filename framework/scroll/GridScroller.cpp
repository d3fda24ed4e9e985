/*
 * Shows a long list with a small pool of cells that are moved to new items as the content scrolls.
 * Init measures the view and the grid, creates the pool, sizes the content for all items and
 * subscribes to the scroll view. From then on a scroll event reaches OnValueChanged, which works
 * out the first visible item, and SwapIndex hands cells that left the window to items that entered
 * it. _transDict maps an item index to its cell, and _transIndexSet holds the same keys in between
 * swaps.
 */
#include "framework/scroll/GridScroller.h"

#include <algorithm>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Korvane::UIFrameWork {

void GridScroller::Awake() {
    // Found early so that a first Clear already removes the template's placeholder cells.
    if (auto* scroll = GetComponent<Engine::ScrollRect>())
        if (Engine::RectTransform* content = scroll->GetContent())
            _grid = content->GetGameObject()->GetComponent<Engine::GridLayoutGroup>();
}

void GridScroller::OnDestroy() {
    if (Engine::ScrollRect* scroll = _scroller.Get(); scroll && _listener) scroll->OnValueChanged().RemoveListener(_listener);
    _listener = 0;
}

// The order matters: the view's rectangle and the cell size must be known before InitChildren
// derives columns and rows, and InitTransform needs those to size the content.
void GridScroller::Init(OnChange onChange, int itemCount, std::optional<Engine::Vector2> normalizedPosition) {
    Clear();
    InitScroller();
    InitGrid();
    InitChildren(std::move(onChange), itemCount);
    InitTransform(normalizedPosition);
}

// The scroll subscription survives this; an event that arrives afterwards finds both index sets
// empty and changes nothing.
void GridScroller::Clear() {
    _transIndexSet.clear();
    _showIndexSet.clear();
    _transDict.clear();
    _transCount = 0;
    if (Engine::GridLayoutGroup* grid = _grid.Get()) {
        Engine::Transform* t = grid->GetTransform();
        for (int i = t->ChildCount() - 1; i >= 0; --i) grid->GetGameObject()->GetWorld().Destroy(t->GetChild(i)->GetGameObject());
        // Gone at once for our purposes: new cells are the grid's only children from now on.
        t->DetachChildren();
    }
}

void GridScroller::InitScroller() {
    Engine::ScrollRect* scroll = GetComponent<Engine::ScrollRect>();
    _scroller = scroll;
    if (!scroll) {
        Engine::Log::Error("ScrollRect is null");
        return;
    }
    if (const Engine::RectTransform* rect = GetGameObject()->GetRectTransform()) _scrollerRect = rect->GetRect();
    scroll->SetHorizontal(_moveType == Movement::Horizontal);
    scroll->SetVertical(_moveType == Movement::Vertical);
    if (!_grid)
        if (Engine::RectTransform* content = scroll->GetContent())
            _grid = content->GetGameObject()->GetComponent<Engine::GridLayoutGroup>();
}

void GridScroller::InitGrid() {
    Engine::GridLayoutGroup* grid = _grid.Get();
    if (!grid) {
        Engine::Log::Error("GridLayoutGroup component is null");
        return;
    }
    _cellSize = grid->GetCellSize();
    _spacing = grid->GetSpacing();
    // The layout has given its sizes; left enabled, it would arrange the children itself and
    // override the positions set by hand.
    grid->SetEnabled(false);
}

void GridScroller::InitChildren(OnChange onChange, int itemCount) {
    _onChange = std::move(onChange);
    _itemCount = std::max(0, itemCount);
    const Engine::Vector2 item = ItemSize();
    // A line of n cells has only n - 1 gaps, so one spacing is added to the width first: width
    // 320, cell 100 and spacing 10 give 330 / 110 = 3 columns, where 320 / 110 would give 2.
    const int fitCols = item.x > 0 ? static_cast<int>((_scrollerRect.width + _spacing.x) / item.x) : 0;
    const int fitRows = item.y > 0 ? static_cast<int>((_scrollerRect.height + _spacing.y) / item.y) : 0;
    if (_moveType == Movement::Vertical) {
        _col = std::max(1, fitCols);
        // The two extra lines cover those cut off at the edges. With height 400 and a pitch of
        // 110, three lines fit, but scrolled by 50 the view touches five.
        _row = fitRows + 2;
    } else {
        _col = fitCols + 2;
        _row = std::max(1, fitRows);
    }
    _transCount = std::min(_col * _row, _itemCount);
    Engine::GridLayoutGroup* grid = _grid.Get();
    if (!grid) {
        _transCount = 0;
        return;
    }
    for (int i = 0; i < _transCount; ++i) {
        Engine::GameObject* go = Engine::TemplateLoader::Instantiate(_itemPrefab, grid->GetTransform());
        Engine::RectTransform* cell = go ? go->GetRectTransform() : nullptr;
        if (!cell) {
            Engine::Log::Error("GridScroller: the cell template " + _itemPrefab + " gives no rectangle");
            if (go) go->GetWorld().Destroy(go);
            // Keeps the count equal to the cells really made, since SwapIndex takes it as the size
            // of the pool.
            _transCount = i;
            break;
        }
        go->SetName(std::to_string(i));
        InitChild(cell, i);
        if (_onChange) _onChange(cell, i);
        _transIndexSet.insert(i);
        _transDict[i] = cell;
    }
}

// With anchors and pivot at the top left, the anchored position is the offset of the cell's corner
// from the content's corner, which is what IndexToPosition returns.
void GridScroller::InitChild(Engine::RectTransform* cell, int index) {
    cell->SetAnchorMin({0, 1});
    cell->SetAnchorMax({0, 1});
    cell->SetPivot({0, 1});
    cell->SetSizeDelta(_cellSize);
    cell->SetAnchoredPosition(IndexToPosition(index));
}

Engine::Vector2 GridScroller::IndexToPosition(int index) const {
    int row = 0;
    int column = 0;
    if (_moveType == Movement::Vertical) {
        row = _col > 0 ? index / _col : 0;
        column = _col > 0 ? index % _col : 0;
    } else {
        column = _row > 0 ? index / _row : 0;
        row = _row > 0 ? index % _row : 0;
    }
    const Engine::Vector2 item = ItemSize();
    return {static_cast<float>(column) * item.x, -static_cast<float>(row) * item.y};
}

void GridScroller::InitTransform(std::optional<Engine::Vector2> normalizedPosition) {
    Engine::GridLayoutGroup* grid = _grid.Get();
    Engine::ScrollRect* scroll = _scroller.Get();
    if (!grid || !scroll) return;
    // Enough lines for every item: a partly filled last line still needs its room.
    const int perLine = _moveType == Movement::Vertical ? _col : _row;
    // Rounds up: 10 items at 3 per line give (10 + 2) / 3 = 4 lines.
    const int lines = perLine > 0 ? (_itemCount + perLine - 1) / perLine : 0;
    if (Engine::RectTransform* rect = grid->GetGameObject()->GetRectTransform()) {
        if (_moveType == Movement::Vertical) rect->SetSizeWithCurrentAnchors(1, ItemSize().y * static_cast<float>(lines));
        else rect->SetSizeWithCurrentAnchors(0, ItemSize().x * static_cast<float>(lines));
    }
    // Init may run again, so the subscription is made once and kept until OnDestroy.
    if (!_listener) {
        Engine::Ref<GridScroller> self(this);
        _listener = scroll->OnValueChanged().AddListener([self](Engine::Vector2 p) {
            if (GridScroller* me = self.Get()) me->OnValueChanged(p);
        });
    }
    // Comes after the resize, because a normalized position is relative to the content's size.
    scroll->SetNormalizedPosition(normalizedPosition.value_or(Engine::Vector2{0, 1}));
}

// Reads the content's own offset instead of the argument. With a vertical pitch of 110 and three
// columns, an offset of 250 is 2 whole lines, so item 6 comes first. Horizontal content moves to
// negative x, hence the sign change. When every item has a cell there is nothing to swap.
void GridScroller::OnValueChanged(Engine::Vector2) {
    if (_transCount == _itemCount) return;
    Engine::GridLayoutGroup* grid = _grid.Get();
    Engine::RectTransform* rect = grid ? grid->GetGameObject()->GetRectTransform() : nullptr;
    if (!rect) return;
    const Engine::Vector2 at = rect->AnchoredPosition();
    const Engine::Vector2 item = ItemSize();
    int start = 0;
    if (_moveType == Movement::Vertical) start = (item.y > 0 ? static_cast<int>(at.y / item.y) : 0) * _col;
    else start = (item.x > 0 ? static_cast<int>(-at.x / item.x) : 0) * _row;
    SwapIndex(start);
}

// Touches just the cells whose item changes. With 15 cells on items 0 to 14 of 100 and a start of
// 3, the window is 3 to 17: the cells of 0, 1 and 2 go to 15, 16 and 17, and the other twelve are
// not refilled. Indexes outside the list are dropped, which covers dragging past either end.
void GridScroller::SwapIndex(int start) {
    _showIndexSet.clear();
    for (int i = 0; i < _transCount; ++i)
        if (start + i >= 0 && start + i < _itemCount) _showIndexSet.insert(start + i);
    if (_showIndexSet == _transIndexSet) return;
    std::vector<int> wanted;  // shown but without a cell
    std::vector<int> freed;   // with a cell but no longer shown
    std::set_difference(_showIndexSet.begin(), _showIndexSet.end(), _transIndexSet.begin(), _transIndexSet.end(),
                        std::back_inserter(wanted));
    std::set_difference(_transIndexSet.begin(), _transIndexSet.end(), _showIndexSet.begin(), _showIndexSet.end(),
                        std::back_inserter(freed));
    const size_t pairs = std::min(wanted.size(), freed.size());
    for (size_t k = 0; k < pairs; ++k) {
        ChangeToIndex(freed[k], wanted[k]);
        if (_onChange) _onChange(_transDict[wanted[k]].Get(), wanted[k]);
    }
    // Near the end of the list fewer items are shown than there are cells: the spare cells keep their items
    // (still real ones) and stay in the pool, so that a later jump finds a cell for every shown item.
    _transIndexSet.clear();
    for (auto& [index, cell] : _transDict) _transIndexSet.insert(index);
}

// The reference is copied before the erase destroys the map entry. The target index must have no
// cell yet, or that cell would drop out of the map; SwapIndex ensures this by passing indexes from
// wanted.
void GridScroller::ChangeToIndex(int from, int to) {
    auto it = _transDict.find(from);
    if (it == _transDict.end()) return;
    Engine::Ref<Engine::RectTransform> cell = it->second;
    _transDict.erase(it);
    if (Engine::RectTransform* rect = cell.Get()) rect->SetAnchoredPosition(IndexToPosition(to));
    _transDict[to] = cell;
}

// The callback must not call Init or Clear, as both empty the set being walked here.
void GridScroller::RefreshCurrent() {
    if (!_onChange) return;
    for (int index : _transIndexSet)
        if (Engine::RectTransform* cell = CellOf(index)) _onChange(cell, index);
}

Engine::RectTransform* GridScroller::CellOf(int index) const {
    auto it = _transDict.find(index);
    return it == _transDict.end() ? nullptr : it->second.Get();
}

void GridScroller::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("itemPrefab"); it != fields.end() && it->is_string()) _itemPrefab = it->get<std::string>();
    if (auto it = fields.find("moveType"); it != fields.end()) {
        if (*it == "Horizontal" || *it == 0) _moveType = Movement::Horizontal;
        else if (*it == "Vertical" || *it == 1) _moveType = Movement::Vertical;
        else context.Warn("GridScroller: moveType " + it->dump() + " is neither Horizontal nor Vertical");
    }
}

}  // namespace Korvane::UIFrameWork
