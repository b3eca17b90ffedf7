/*
 * Keeps one X input context for each top-level X window and passes key presses to the input method
 * server through them. Attach calls made before Open only queue the window in m_waiting. Open runs
 * once: it opens the method, makes the context of every queued window, focuses the window last
 * marked focused, and returns each window with the event mask its context filters. Detach and
 * SetFocus keep m_waiting and m_focused in step with the contexts. Destroyed drops the method and
 * all contexts when the server goes, after which Filter passes every event through and LookUp
 * finds no context.
 */
#include "X11InputMethod.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::detail {
namespace {

// A null name counts as plain too, so a failed locale query also leads to trying the environment's
// locale.
bool IsPlainLocale(const char* name) { return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0; }

}  // namespace

X11InputMethod::X11InputMethod(_XDisplay* display) : m_display(display) {}

std::vector<X11InputMethod::Attached> X11InputMethod::Open() {
  std::vector<Attached> attached;
  // A second call returns an empty list, since the first one already attached the queued windows;
  // m_opened stays set even when OpenMethod found no method.
  if (m_opened) return attached;
  m_opened = true;
  OpenMethod();
  std::vector<unsigned long> waiting;
  // The queue is swapped out before attaching, because Attach, now that m_opened is true, makes
  // contexts instead of queuing; each entry carries the filter mask, or 0 when no context was
  // made.
  waiting.swap(m_waiting);
  for (unsigned long window : waiting) attached.push_back(Attached{window, Attach(window)});
  // Passing the recorded window again leaves m_focused unchanged but now finds its context, so the
  // server learns of a focus given before opening.
  if (m_focused) SetFocus(m_focused, true);
  return attached;
}

void X11InputMethod::OpenMethod() {
  // An input method server talks to programs in the person's locale; a program still in the C
  // locale takes the character type of the environment when the person named a server.
  const char* modifiers = std::getenv("XMODIFIERS");
  if (modifiers && *modifiers && IsPlainLocale(std::setlocale(LC_CTYPE, nullptr))) {
    std::setlocale(LC_CTYPE, "");
    // Falls back to the C locale when Xlib cannot handle the environment's one.
    if (!XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
  }
  // An empty modifier string makes Xlib read XMODIFIERS; when either call fails m_im stays null,
  // IsOpen is false and keys stay plain.
  if (!XSupportsLocale() || !XSetLocaleModifiers("")) return;
  m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
  if (!m_im) return;
  XIMStyles* styles = nullptr;
  bool rootStyle = false;
  // XGetIMValues returns null on success, so the style list is read only when the query worked.
  if (!XGetIMValues(m_im, XNQueryInputStyle, &styles, nullptr) && styles) {
    for (unsigned short i = 0; i < styles->count_styles; ++i) {
      if (styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing)) rootStyle = true;
    }
    XFree(styles);
  }
  if (!rootStyle) {
    // The server shows its own composition window only in this style; others need drawing here.
    XCloseIM(m_im);
    m_im = nullptr;
    return;
  }
  // Destroyed receives this object back through the callback's client data pointer.
  XIMCallback destroyed{reinterpret_cast<XPointer>(this), &X11InputMethod::Destroyed};
  XSetIMValues(m_im, XNDestroyCallback, &destroyed, nullptr);
}

X11InputMethod::~X11InputMethod() {
  // The contexts are destroyed before the method they belong to.
  for (auto& [window, context] : m_contexts) XDestroyIC(context);
  if (m_im) XCloseIM(m_im);
}

void X11InputMethod::Destroyed(_XIM*, char* self, char*) {
  // The server went away: its contexts are gone with it, keys are plain keys from now on.
  auto* method = reinterpret_cast<X11InputMethod*>(self);
  // The map is cleared without XDestroyIC, because the contexts went away with the server.
  method->m_im = nullptr;
  method->m_contexts.clear();
  std::fprintf(stderr, "platform: the input method server went away\n");
}

long X11InputMethod::Attach(unsigned long window) {
  if (!m_opened) {
    // Each window is queued once, and 0 is returned; Open later reports the real mask.
    if (std::find(m_waiting.begin(), m_waiting.end(), window) == m_waiting.end()) m_waiting.push_back(window);
    return 0;
  }
  // Without a method, or when the window already has a context, nothing is made and 0 is returned,
  // so a repeated Attach does not report the mask again.
  if (!m_im || m_contexts.count(window)) return 0;
  XIC context = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                          XNFocusWindow, window, nullptr);
  if (!context) return 0;
  m_contexts[window] = context;
  long mask = 0;
  // XNFilterEvents gives the events the method wants to receive through Filter.
  XGetICValues(context, XNFilterEvents, &mask, nullptr);
  return mask;
}

void X11InputMethod::Detach(unsigned long window) {
  m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), window), m_waiting.end());
  // Forgetting the focus keeps Open from focusing a window that is gone.
  if (m_focused == window) m_focused = 0;
  auto it = m_contexts.find(window);
  if (it == m_contexts.end()) return;
  XDestroyIC(it->second);
  m_contexts.erase(it);
}

void X11InputMethod::SetFocus(unsigned long window, bool focused) {
  // The focus is recorded even without a context so that Open can apply it later; unfocusing some
  // other window leaves the record alone.
  if (focused)
    m_focused = window;
  else if (m_focused == window)
    m_focused = 0;
  auto it = m_contexts.find(window);
  if (it == m_contexts.end()) return;
  if (focused) {
    XSetICFocus(it->second);
  } else {
    XUnsetICFocus(it->second);
  }
}

// With no method every event passes through; window 0 lets Xlib use the event's own window.
bool X11InputMethod::Filter(XEvent& event) { return m_im && XFilterEvent(&event, 0); }

bool X11InputMethod::LookUp(XEvent& keyPress, Lookup* result) {
  auto it = m_contexts.find(keyPress.xkey.window);
  if (it == m_contexts.end()) return false;
  // 64 bytes covers most presses; on XBufferOverflow the returned length is the size needed, and
  // the press is looked up again with one byte to spare.
  std::string buffer(64, '\0');
  KeySym keysym = 0;
  Status status = 0;
  int length = Xutf8LookupString(it->second, &keyPress.xkey, buffer.data(), static_cast<int>(buffer.size()), &keysym,
                                 &status);
  if (status == XBufferOverflow) {
    buffer.assign(static_cast<std::size_t>(length) + 1, '\0');
    length = Xutf8LookupString(it->second, &keyPress.xkey, buffer.data(), static_cast<int>(buffer.size()), &keysym,
                               &status);
  }
  // XLookupNone leaves both results empty, yet true is still returned because the window has a
  // context.
  bool hasText = status == XLookupChars || status == XLookupBoth;
  bool hasKey = status == XLookupKeySym || status == XLookupBoth;
  result->utf8 = hasText && length > 0 ? buffer.substr(0, static_cast<std::size_t>(length)) : std::string();
  result->keysym = hasKey ? keysym : 0;
  return true;
}

}  // namespace platform::detail
