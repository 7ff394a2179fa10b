#pragma once
// Registers the game-services classes (the widget and the achievement scripts).

namespace eng {
class Registry;
}

namespace game {
void registerServicesClasses(eng::Registry& registry);
}
