#include "levels/game.h"

namespace lockroom {

namespace {

// Puts the art's main clip on the stage, stopped on its first frame.
class Game final : public Application {
 public:
  explicit Game(Services& services) : services_(services) {}

  void start() override {
    auto main = services_.library.create(services_.stage, "Main", "root");
    if (!main) return;
    main->stopAt(1);
    services_.stage.setRoot(main);
  }

 private:
  Services& services_;
};

}  // namespace

std::unique_ptr<Application> createGame(Services& services) { return std::make_unique<Game>(services); }

void declareArtRequirements(ArtRequirements& need) { need.clip("Main"); }

}  // namespace lockroom
