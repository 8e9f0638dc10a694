// Routes a screen's touches between its own buttons and its pop-ups: while a pop-up is open
// only that pop-up's table is tested. Tables tested on every touch whatever is open (the level
// screen's more-apps button) come first; then the first open pop-up in the order they were
// added; else the screen's main table. One table runs per touch.
//
//   router.always().add({...more apps...});
//   router.popup([this] { return rateOpen_; }).add({...rate now...}).add({...later...});
//   router.popup([this] { return settings_.isOpen(); }).add({...});
//   router.main().add({...back...});
//   router.dispatch(touch.location, touchLock_);
#pragma once

#include <deque>
#include <functional>

#include "app/button_table.h"

class TouchRouter {
 public:
  ButtonTable& always() { return always_; }
  // The table of a pop-up, routed to while `isOpen` answers true.
  ButtonTable& popup(std::function<bool()> isOpen);
  ButtonTable& main() { return main_; }

  // True while any pop-up's flag is set.
  [[nodiscard]] bool popupOpen() const;
  // The table this touch goes to after the always-table: the first open pop-up's, else main.
  [[nodiscard]] const ButtonTable& activeTable() const;
  // The always-table's live buttons, then the active table's.
  [[nodiscard]] std::vector<const engine::Node*> liveNodes() const;
  // Nothing while the lock is armed; else the always-table, then the active table.
  const Button* dispatch(engine::Vec2 world, const TouchLock& lock) const;

 private:
  struct Route {
    std::function<bool()> isOpen;
    ButtonTable table;
  };
  ButtonTable always_;
  // A deque keeps the references handed out by popup() valid.
  std::deque<Route> popups_;
  ButtonTable main_;
};
