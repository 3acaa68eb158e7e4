/*
 * Builds small trees of rectangles under layout groups, runs the layout and compares where the
 * children end up. Children get their wishes from layout elements or from groups of their own, and
 * the group on the parent turns these into positions and sizes. Placement() both runs the layout
 * and measures the result, so settings changed after a call show up at the next one. Expected
 * numbers are worked out from padding, spacing and the children's sizes.
 */
#include <gtest/gtest.h>

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Tests/Engine/UI/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

class LayoutTest : public UiTest {
protected:
    // Each child's rectangle in the group's space: left and top edges measured
    // from the group's upper-left corner (down is positive), and its size.
    struct Placed {
        float left, top, width, height;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    // Runs the layout first, then lists the children in hierarchy order, including those the group
    // ignores. Corner 0 is the lower left, 1 the upper left and 2 the upper right; y points up in
    // the corners, hence the swapped subtraction for top. Children need a RectTransform.
    std::vector<Placed> Placement(RectTransform* group) {
        ui.UpdateLayout();
        std::vector<Placed> out;
        auto groupCorners = group->WorldCorners();
        for (Transform* child : group->GetTransform().Children()) {
            auto* rect = child->GetGameObject().GetComponent<RectTransform>();
            auto corners = rect->WorldCorners();
            out.push_back({corners[1].x - groupCorners[1].x, groupCorners[1].y - corners[1].y,
                           corners[2].x - corners[1].x, corners[1].y - corners[0].y});
        }
        return out;
    }
    // With the default flexible width of -1 a child takes no share of spare width, as Icon shows
    // in the horizontal test.
    LayoutElement* Element(RectTransform* rect, float preferredWidth, float preferredHeight, float flexibleWidth = -1) {
        auto* element = rect->GetGameObject().AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferredWidth);
        element->SetPreferredHeight(preferredHeight);
        element->SetFlexibleWidth(flexibleWidth);
        return element;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform* group = Rect("Column", nullptr, {0, 0}, {200, 300});
    auto* layout = group->GetGameObject().AddComponent<VerticalLayoutGroup>();
    // Left 10, right 20, top 5, bottom 0, as the results show: rows start at x = 10 and are 200 -
    // 10 - 20 = 170 wide.
    layout->SetPadding({10, 20, 5, 0});
    layout->SetSpacing(4);
    layout->SetChildForceExpand(true, false);
    for (float height : {30.0f, 50.0f, 20.0f}) Element(Rect("Row", &group->GetGameObject(), {0, 0}, {0, 0}), 80, height);
    // Widths are forced to 170 although 80 is preferred; heights stay as preferred. The tops add
    // up as 5, then 5 + 30 + 4 = 39, then 39 + 50 + 4 = 93.
    EXPECT_EQ(Placement(group), (std::vector<Placed>{{10, 5, 170, 30}, {10, 39, 170, 50}, {10, 93, 170, 20}}));
    // Axis 1 is vertical and adds the rows up: 113. Axis 0 is horizontal and takes the widest row
    // plus padding: 110.
    EXPECT_FLOAT_EQ(layout->PreferredSize(1), 5 + 30 + 4 + 50 + 4 + 20);
    EXPECT_FLOAT_EQ(layout->PreferredSize(0), 10 + 80 + 20);

    // Centred, the block of rows sits in the middle of the spare height.
    layout->SetChildAlignment(LayoutGroup::Alignment::MiddleCenter);
    layout->SetChildForceExpand(false, false);
    auto placed = Placement(group);
    // 300 - 113 = 187 is left over, so the first row starts at 5 + 93.5 = 98.5. Without forced
    // width the rows keep their 80 and are centred in the 170.
    float spare = 300 - (5 + 30 + 4 + 50 + 4 + 20);
    EXPECT_FLOAT_EQ(placed[0].top, 5 + spare / 2);
    EXPECT_FLOAT_EQ(placed[0].left, 10 + (170 - 80) / 2.0f);
    EXPECT_FLOAT_EQ(placed[0].width, 80);
}

TEST_F(LayoutTest, HorizontalGroupSharesTheRestByFlexibilityAndSkipsIgnoredChildren) {
    RectTransform* group = Rect("Row", nullptr, {0, 0}, {400, 50});
    auto* layout = group->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildForceExpand(false, true);
    Element(Rect("Icon", &group->GetGameObject(), {0, 0}, {0, 0}), 40, 40);
    Element(Rect("Name", &group->GetGameObject(), {0, 0}, {0, 0}), 100, 40, 1);
    RectTransform* floating = Rect("Badge", &group->GetGameObject(), {123, 7}, {16, 16});
    // The huge preferred size would upset every number below if the group counted this child.
    Element(floating, 999, 999)->SetIgnoreLayout(true);
    Element(Rect("Count", &group->GetGameObject(), {0, 0}, {0, 0}), 60, 40, 3);
    auto placed = Placement(group);
    // 400 - 200 preferred - 20 spacing = 180 spare, shared 1 : 3.
    EXPECT_EQ(placed[0], (Placed{0, 0, 40, 50}));
    EXPECT_EQ(placed[1], (Placed{50, 0, 100 + 45, 50}));
    // Index 3, because the ignored Badge still takes index 2. Count starts at 50 + 145 + 10 = 205
    // and is 195 wide, ending exactly at 400.
    EXPECT_EQ(placed[3], (Placed{205, 0, 60 + 135, 50}));
    EXPECT_EQ(floating->AnchoredPosition(), glm::vec2(123, 7)) << "an ignored child stays where it was put";
    EXPECT_EQ(floating->SizeDelta(), glm::vec2(16, 16));
}

TEST_F(LayoutTest, TooLittleRoomShrinksTowardsTheMinimum) {
    RectTransform* group = Rect("Row", nullptr, {0, 0}, {150, 50});
    auto* layout = group->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpand(false, false);
    for (int i = 0; i < 2; ++i) {
        auto* element = Element(Rect("Cell", &group->GetGameObject(), {0, 0}, {0, 0}), 100, 20);
        element->SetMinWidth(50);
    }
    auto placed = Placement(group);
    // The minimums add up to 100 and the preferred widths to 200. A room of 150 is halfway
    // between, so both cells get 50 + 0.5 * 50 = 75.
    EXPECT_FLOAT_EQ(placed[0].width, 75);
    EXPECT_FLOAT_EQ(placed[1].left, 75);
}

TEST_F(LayoutTest, GridFillsRowsAndAFitterSizesTheContent) {
    // The height starts at 0 and is left to the fitter, which takes it from the grid's rows.
    RectTransform* content = Rect("Grid", nullptr, {0, 0}, {250, 0});
    content->SetPivot({0.5f, 1});
    auto* grid = content->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({60, 40});
    grid->SetSpacing({10, 5});
    grid->SetPadding({5, 5, 5, 5});
    auto* fitter = content->GetGameObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The items' own size of 1 by 1 gives way to the cell size.
    for (int i = 0; i < 7; ++i) Rect("Item", &content->GetGameObject(), {0, 0}, {1, 1});
    auto placed = Placement(content);
    // (250 - 10 + 10) / 70 = 3 columns; 7 items make 3 rows.
    EXPECT_EQ(grid->GridSize(7), glm::ivec2(3, 3));
    EXPECT_EQ(placed[0], (Placed{5, 5, 60, 40}));
    // Columns are 60 + 10 apart, so the third starts at 5 + 2 * 70 = 145. Rows are 40 + 5 apart,
    // giving tops of 5, 50 and 95.
    EXPECT_EQ(placed[2], (Placed{145, 5, 60, 40}));
    EXPECT_EQ(placed[3], (Placed{5, 50, 60, 40}));
    EXPECT_EQ(placed[6], (Placed{5, 95, 60, 40}));
    EXPECT_FLOAT_EQ(content->Rect().height, 5 + 40 * 3 + 5 * 2 + 5);

    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    placed = Placement(content);
    // With two columns, item 3 is the second in the second row: 5 + 70 = 75 across and 5 + 45 = 50
    // down. Seven items now need four rows, so the fitted height grows from 140 to 185.
    EXPECT_EQ(placed[3], (Placed{75, 50, 60, 40}));
    EXPECT_FLOAT_EQ(content->Rect().height, 5 + 40 * 4 + 5 * 3 + 5);
}

TEST_F(LayoutTest, NestedGroupsReadTheirChildrenSizes) {
    RectTransform* outer = Rect("Window", nullptr, {0, 0}, {300, 0});
    auto* column = outer->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpand(true, false);
    outer->GetGameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Row has no layout element: the column has to ask its horizontal group, whose preferred
    // height is the tallest child plus padding, 70 + 4 + 4 = 78.
    RectTransform* row = Rect("Row", &outer->GetGameObject(), {0, 0}, {0, 0});
    row->GetGameObject().AddComponent<HorizontalLayoutGroup>()->SetPadding({0, 0, 4, 4});
    Element(Rect("Tall", &row->GetGameObject(), {0, 0}, {0, 0}), 50, 70);
    Element(Rect("Short", &row->GetGameObject(), {0, 0}, {0, 0}), 50, 20);
    Element(Rect("Footer", &outer->GetGameObject(), {0, 0}, {0, 0}), 10, 30);
    auto placed = Placement(outer);
    EXPECT_EQ(placed[0], (Placed{0, 0, 300, 78}));
    EXPECT_EQ(placed[1], (Placed{0, 78, 300, 30}));
    // 78 + 30 = 108. One layout run has to settle both levels, so the inner sizes must be known
    // before the outer group places anything.
    EXPECT_FLOAT_EQ(outer->Rect().height, 108);
}

}  // namespace
}  // namespace uitest
