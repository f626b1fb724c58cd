#pragma once

namespace mk {

class GameObject;
class Graphic;

/// One widget under a screen point, as found by EventSystem::raycastAll. Valid for the frame.
struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    /// The object's layer (interface objects sit on layers::kUI).
    int layer = 0;
    /// The root canvas's sorting order.
    int sortingOrder = 0;
};

} // namespace mk
