// What a view's Build is given: the screen's level controller and the object to build under.
#pragma once

namespace engine {
class GameObject;
}
class GameManager;
