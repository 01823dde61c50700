/*
 * Builds what the splash shows while the content mode is being decided, and hands it to a
 * LanguageScript on the canvas. Both logos go under the screen node, and a full-size cover with a
 * connecting part and a failure part goes on the canvas. All of these start switched off, so
 * nothing of them is visible until the script turns it on. The caller passes in pauseEvent already
 * inactive, and the script releases it once the mode is known.
 */
#include "app/startup/language_overlay_view.h"

#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "startup/language_script.h"

using engine::Color;
using engine::GameObject;

void LanguageOverlayView::Build(GameObject& canvas, GameObject& screen, GameObject& pauseEvent) {
  // Each mode has its own title; the overlay shows the one the decision chose.
  GameObject& persian = UiFactory::Logo(screen, kPersianLogo, {0, -40}, {600, 200}, true).gameObject();
  GameObject& english = UiFactory::Logo(screen, kEnglishLogo, {0, -40}, {600, 200}, false).gameObject();
  persian.SetActive(false);
  english.SetActive(false);

  // A child of the canvas and not of the screen node, so the cover can be shown while the screen
  // is hidden.
  GameObject& panel = UiFactory::Fill(canvas, kPanel, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
                                      UiPalette::kSkyBottom)
                          .gameObject();
  GameObject& connect = UiFactory::Node(panel, kConnect, {0, 0}, {600, 300});
  UiFactory::Spinner(connect, "Spinner", {0, -50}, 140);
  UiFactory::Text(connect, "Text", {0, 110}, {560, 110}, "در حال اتصال…\nConnecting…", 36, Color::White(), true);
  connect.SetActive(false);

  GameObject& message = UiFactory::Box(panel, kMessage, {0, 0}, {600, 420}, UiFactory::Paper(36)).gameObject();
  UiFactory::Text(message, "Text", {0, -90}, {520, 160}, "اتصال برقرار نشد.\nNo connection: check the network and start again.", 32,
                  UiPalette::kInk, true);
  engine::Button& quit = UiFactory::ActionButton(message, kQuit, {0, 110}, {300, 96}, UiPalette::kRed,
                                                 UiPalette::kRedDark, "خروج / Quit");
  // Both parts are off inside a panel that is off too: showing the panel alone gives a plain
  // background, and one of the parts has to be switched on with it.
  message.SetActive(false);
  panel.SetActive(false);

  // The parts go in with the constructor because the canvas is not switched off first, as the
  // holder in LanguageChoiceScene is; the component never exists without them.
  auto& overlay = canvas.AddComponent<LanguageScript>(LanguageScript::Parts{.panel = &panel,
                                                                            .connect = &connect,
                                                                            .message = &message,
                                                                            .pauseEvent = &pauseEvent,
                                                                            .pauseScreen = &screen,
                                                                            .persianLogo = &persian,
                                                                            .englishLogo = &english});
  quit.AddListener([&overlay] { overlay.OnQuit(); });
}
