#pragma once

namespace Zolva {
namespace AppEngine {

// How the skin engine opens a document or web address with its default application: a function of the form of
// System::OpenWithApplication (path, application or null) answering whether the platform opened it. The skin
// engine does not carry the platform's workspace service itself: the skin user-interface side installs it when it
// is loaded, and until then nothing is opened. Both calls are thread-safe.

typedef bool (*UrlOpenerFunction)(const char* path, const char* application);

// Installs the opener (null: none) and answers the previous one.
UrlOpenerFunction RegisterUrlOpener(UrlOpenerFunction opener);
// The installed opener, or null.
UrlOpenerFunction GetUrlOpener();
// Opens the text with its default application through the installed opener; false without one.
bool OpenUrlWithDefaultApplication(const char* url);

} // namespace AppEngine
} // namespace Zolva
