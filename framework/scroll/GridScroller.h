#pragma once
/// A virtualised grid: a fixed pool of cells (a few more lines than the view shows) is moved and refilled
/// through the OnChange callback as the user scrolls. Sits on the scroll view; its content has a grid layout,
/// which only supplies the cell size and spacing (cells are placed by hand).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace Korvane::UIFrameWork {

enum class Movement { Horizontal = 0, Vertical = 1 };

class GridScroller : public Engine::Component {
public:
    /// Fills the cell for the item index.
    using OnChange = std::function<void(Engine::RectTransform* cell, int index)>;

    std::string _itemPrefab;  ///< resource path of the template of one cell
    Movement _moveType = Movement::Vertical;

    /// Builds the pool for itemCount items and scrolls to normalizedPosition (default: the top-left end).
    void Init(OnChange onChange, int itemCount, std::optional<Engine::Vector2> normalizedPosition = std::nullopt);
    /// Fills every cell again.
    void RefreshCurrent();
    /// Forgets every cell and destroys the grid's children.
    void Clear();
    /// Anchored position of the cell of an item (its top-left corner).
    Engine::Vector2 IndexToPosition(int index) const;
    Engine::Vector2 ItemSize() const { return _cellSize + _spacing; }

    /// Re-places cells for the scroll position; the scroll view calls it when it moves.
    void OnValueChanged(Engine::Vector2 position);
    int Columns() const { return _col; }
    int Rows() const { return _row; }
    int CellCount() const { return _transCount; }
    /// The cell showing an item, or nullptr.
    Engine::RectTransform* CellOf(int index) const;

    /// Fields: "itemPrefab", "moveType" ("Horizontal"|"Vertical").
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitScroller();
    void InitGrid();
    void InitChildren(OnChange onChange, int itemCount);
    void InitChild(Engine::RectTransform* cell, int index);
    void InitTransform(std::optional<Engine::Vector2> normalizedPosition);
    void SwapIndex(int start);
    void ChangeToIndex(int from, int to);

    Engine::Ref<Engine::GridLayoutGroup> _grid;
    Engine::Ref<Engine::ScrollRect> _scroller;
    std::set<int> _transIndexSet;
    std::set<int> _showIndexSet;
    std::map<int, Engine::Ref<Engine::RectTransform>> _transDict;
    OnChange _onChange;
    int _itemCount = 0;
    int _transCount = 0;
    int _col = 0;
    int _row = 0;
    Engine::Rect _scrollerRect;
    Engine::Vector2 _cellSize;
    Engine::Vector2 _spacing;
    int _listener = 0;  // our subscription to the scroll view's value changes
};

}  // namespace Korvane::UIFrameWork
