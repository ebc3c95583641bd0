#pragma once
#include <string>
#include <vector>

namespace hl {

class GameObject;

// An open scene: its build index, name and root objects in creation order.
class Scene {
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
    int buildIndex() const { return _buildIndex; }
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _isLoaded; }
    const std::vector<GameObject*>& rootObjects() const { return _roots; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    int _buildIndex;
    std::string _name;
    bool _isLoaded = false;
    std::vector<GameObject*> _roots;
};

}  // namespace hl
