/*
 * Builds a tab's column of category thumbnails and switches their look and done marks by number.
 * The scroll view owns the nodes, while raw pointers indexed by thumbnail number serve the later
 * methods, so build() must run first. Numbers outside 1 to 12 map to the empty entry 0, which
 * select() and setDone() check for before touching a node.
 */
#include "play/tab_thumbnails.h"

#include <cstdio>

#include "app/button_table.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace {

constexpr const char* kNormalFrame = "PenalThumbColor_1.png";
constexpr const char* kSelectedFrame = "PenalThumbColor_2.png";
constexpr const char* kDoneMark = "PenalThumbColor_0.png";
// Picture numbers run opposite to the frame files: the selected look is picture 1 on frame 2.
constexpr int kNormalLook = 2;
constexpr int kSelectedLook = 1;
// The running height starts 40 units up; thumbnails stand 7 units apart.
constexpr float kFirstZ = 40.f;
constexpr float kThumbnailGap = 7.f;

}  // namespace

std::string thumbnailPicture(OutfitTab tab, int n, int look) {
  char name[48];
  std::snprintf(name, sizeof name,
                tab == OutfitTab::DressUp ? "DressupPenalThumb_%d_%d.png" : "MakeupPenalThumb_%d_%d.png",
                n, look);
  return name;
}

void TabThumbnails::build(engine::Node& scrollFrame, OutfitTab tab, float S) {
  tab_ = tab;
  const engine::Size frameSize = scrollFrame.getContentSize();
  auto view = engine::ScrollView::create(frameSize);
  view->setDirection(engine::ScrollDirection::Vertical);
  engine::Node& content = *view->getContainer();

  float z = kFirstZ;
  float width = 0.f;
  // Heights grow upwards, so counting down puts 12 at the bottom. With frames 100 high the first
  // centre is 40 + 50 = 90 and the next 147 + 50 = 197.
  for (int n = kThumbnails; n >= 1; --n) {
    auto frame = engine::Sprite::create(kNormalFrame);
    const engine::Size size = frame->getContentSize();
    frame->setPosition(frameSize.width * 0.5f, z + size.height * 0.5f);
    frame->setScale(S);
    // In the frame's own unscaled space; the children take S from their parent.
    const engine::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    auto picture = engine::Sprite::create(thumbnailPicture(tab, n, kNormalLook));
    picture->setPosition(centre);
    auto done = engine::Sprite::create(kDoneMark);
    done->setPosition(centre);
    done->setVisible(false);
    frames_[at(n)] = frame.get();
    pictures_[at(n)] = picture.get();
    done_[at(n)] = done.get();
    frame->addChild(std::move(picture));
    frame->addChild(std::move(done));
    content.addChild(std::move(frame));
    z += size.height + kThumbnailGap;
    width = size.width;
  }
  view->setContainerSize({width, z});
  view->setPosition(0.f, 0.f);
  view->setScale(0.f);
  view->setTouchEnabled(true);
  view->setContentOffset({0.f, 0.f});
  view_ = view.get();
  scrollFrame.addChild(std::move(view));
}

engine::Vec2 TabThumbnails::firstThumbnailOffset() const {
  // Content 1300 high in a view of 700 gives -600.
  return {0.f, -(view_->getContainerSize().height - view_->getViewSize().height)};
}

// Needs n from 1 to 12, since entry 0 is null.
void TabThumbnails::setLook(int n, bool selected) {
  frames_[at(n)]->setTexture(selected ? kSelectedFrame : kNormalFrame);
  pictures_[at(n)]->setTexture(thumbnailPicture(tab_, n, selected ? kSelectedLook : kNormalLook));
}

void TabThumbnails::showNormalLook() {
  for (int n = 1; n <= kThumbnails; ++n) setLook(n, false);
}

void TabThumbnails::select(int n) {
  showNormalLook();
  if (at(n) != 0) setLook(n, true);
}

void TabThumbnails::setDone(int n, bool shown) {
  if (at(n) != 0) done_[at(n)]->setVisible(shown);
}

int TabThumbnails::hit(engine::Vec2 world) const {
  // Thumbnails rolled out of view keep their place in the content, so without this test a tap
  // outside the view could pick one.
  if (!view_ || !insideScrollView(*view_, world)) return 0;
  for (int n = 1; n <= kThumbnails; ++n) {
    if (hitsNode(*frames_[at(n)], nullptr, world)) return n;
  }
  return 0;
}
