#pragma once
// Runs the layout components (aspect-ratio fitters, grids) of every active canvas, parents
// before children. Drawing and raycasts call it first, so layout always matches what is shown.
namespace hl {

class Transform;

class UiLayout {
public:
    static void ApplyAll();
    static void Apply(Transform* root);
};

}  // namespace hl
