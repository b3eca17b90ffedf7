/*
 * Serves and reads the CLIPBOARD selection as text, holding it in code page 949 for the program
 * and as UTF-8 for other clients. A hidden input-only window owns the selection and receives the
 * answers. SetText takes ownership. Text either returns the held copy or asks the current owner
 * for UTF8_STRING and waits up to a second for its SelectionNotify. The display's events must be
 * passed to Handle, so that other clients' requests are answered and a loss of ownership is
 * noticed.
 */
#include "X11Clipboard.h"

#include <poll.h>

#include <chrono>
#include <cstdio>

#include "platform/strings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::detail {
namespace {

// How long Text waits for the owner's answer, in milliseconds.
constexpr int kAnswerWaitMs = 1000;

// Latin-1 bytes are the first 256 code points, so each byte from 0x80 up becomes two UTF-8 bytes;
// for example, 0xE9 becomes 0xC3 0xA9.
std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  for (char c : latin1) {
    unsigned char ch = static_cast<unsigned char>(c);
    if (ch < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

}  // namespace

X11Clipboard::X11Clipboard(_XDisplay* display) : m_display(display) {
  XSetWindowAttributes attributes{};
  // The window is never mapped here; it only serves as selection owner and as requestor.
  m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, 0, &attributes);
  // One request for all the atoms: each asked alone is a round trip at start.
  char* names[] = {
      const_cast<char*>("CLIPBOARD"),
      const_cast<char*>("TARGETS"),
      const_cast<char*>("UTF8_STRING"),
      const_cast<char*>("TEXT"),
      const_cast<char*>("PLATFORM_CLIPBOARD"),
      const_cast<char*>("INCR"),
  };
  Atom atoms[std::size(names)] = {};
  XInternAtoms(m_display, names, static_cast<int>(std::size(names)), False, atoms);
  m_clipboard = atoms[0];
  m_targets = atoms[1];
  m_utf8String = atoms[2];
  m_text = atoms[3];
  m_property = atoms[4];
  m_incr = atoms[5];
}

X11Clipboard::~X11Clipboard() { XDestroyWindow(m_display, m_window); }

void X11Clipboard::SetText(const std::string& cp949) {
  m_cp949 = cp949;
  m_utf8 = Cp949ToUtf8(cp949);
  XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
  // XSetSelectionOwner returns no result, so ownership is checked by asking the server.
  m_owner = XGetSelectionOwner(m_display, m_clipboard) == m_window;
  if (!m_owner) std::fprintf(stderr, "platform: the X server did not give us the clipboard\n");
  XFlush(m_display);
}

std::string X11Clipboard::Text() {
  // The owner is asked of the server: another program may have taken the selection since.
  Window owner = XGetSelectionOwner(m_display, m_clipboard);
  m_owner = owner == m_window;
  // While this client owns the selection, its own copy is returned without a round trip.
  if (m_owner) return m_cp949;
  // A zero owner means nobody holds the clipboard, so the text is empty.
  if (owner == 0) return {};
  // The property is cleared first so that data left from an earlier transfer is never read as the
  // answer.
  XDeleteProperty(m_display, m_window, m_property);
  XConvertSelection(m_display, m_clipboard, m_utf8String, m_property, m_window, CurrentTime);
  XFlush(m_display);
  XEvent answer;
  if (!AwaitAnswer(&answer)) {
    std::fprintf(stderr, "platform: the clipboard's owner did not answer\n");
    return {};
  }
  // A zero property means the owner refused the conversion.
  if (answer.xselection.property == 0) return {};
  return ReadProperty();
}

bool X11Clipboard::AwaitAnswer(XEvent* answer) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  for (;;) {
    // Only this window's SelectionNotify is taken; other events stay queued for the display's own
    // processing.
    if (XCheckTypedWindowEvent(m_display, m_window, SelectionNotify, answer)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(left));
  }
}

std::string X11Clipboard::ReadProperty() {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Passing True deletes the property once it is read; the length is counted in 32-bit units.
  if (XGetWindowProperty(m_display, m_window, m_property, 0, 0x1000000, True, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success) {
    return {};
  }
  // Only 8-bit data is kept; any other format gives an empty string.
  std::string bytes(data && format == 8 ? reinterpret_cast<const char*>(data) : "", format == 8 ? count : 0);
  if (data) XFree(data);
  if (type == m_incr) {
    std::fprintf(stderr, "platform: clipboard text sent in parts is not taken\n");
    return {};
  }
  // STRING is converted from Latin-1, UTF8_STRING and TEXT are taken as UTF-8, and any other type
  // gives an empty string.
  if (type == XA_STRING) bytes = Latin1ToUtf8(bytes);
  else if (type != m_utf8String && type != m_text) return {};
  CString cp949 = Utf8ToCp949(bytes);
  return std::string(cp949.GetString(), static_cast<std::size_t>(cp949.GetLength()));
}

bool X11Clipboard::Handle(XEvent& event) {
  // SelectionClear events for this window are consumed, but only one for CLIPBOARD clears
  // ownership.
  if (event.type == SelectionClear && event.xselectionclear.window == m_window) {
    if (event.xselectionclear.selection == m_clipboard) m_owner = false;
    return true;
  }
  if (event.type == SelectionRequest && event.xselectionrequest.owner == m_window) {
    Answer(event);
    return true;
  }
  return false;
}

void X11Clipboard::Answer(XEvent& event) {
  const XSelectionRequestEvent& request = event.xselectionrequest;
  // Old clients name no property: the target is used as one.
  Atom property = request.property ? request.property : request.target;
  // XMaxRequestSize counts 4-byte units, and 64 bytes are left for the request itself; for
  // example, 65535 units allow texts under 262076 bytes.
  bool fits = static_cast<long>(m_utf8.size()) < XMaxRequestSize(m_display) * 4 - 64;
  if (!m_owner || request.selection != m_clipboard) {
    property = 0;
  } else if (request.target == m_targets) {
    // TARGETS is answered with the three targets this owner converts to.
    Atom targets[] = {m_targets, m_utf8String, m_text};
    XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets), 3);
  } else if ((request.target == m_utf8String || request.target == m_text) && fits) {
    XChangeProperty(m_display, request.requestor, property, m_utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(m_utf8.data()), static_cast<int>(m_utf8.size()));
  } else {
    if (!fits) std::fprintf(stderr, "platform: clipboard text too long to hand over at once\n");
    property = 0;
  }
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  // A zero property tells the requestor its request was refused.
  reply.xselection.property = property;
  reply.xselection.time = request.time;
  // With no event mask, the reply goes to the client that created the requestor window.
  XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
  XFlush(m_display);
}

}  // namespace platform::detail
