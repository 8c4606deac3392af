// The folders a game reads and writes its files in: the one its executable lies in (the
// pictures and sounds shipped beside it) and one of the person's own (settings, saved games,
// high scores), as the desktop's conventions place it.
//
//     const std::string Base = Host::ExecutableFolder();          // "/opt/game/bin/"
//     Images->Items()->Find("ship")->Picture()->LoadFromFile(Base + "ship.png");
//     std::string Error;
//     const std::string Saves = Host::UserFolder("Acme", "Breakout", &Error);
//     if (Saves.empty()) ... Error says why ...   // Saves: "~/.local/share/Acme/Breakout/"
#pragma once

#include <string>

namespace Host {

// The folder of the running program's executable, ending in '/' (symbolic links followed), so
// that a file beside the program is ExecutableFolder() + "name". In a web page, "/": the root
// of the page's file system, where its preloaded files lie. "" with the reason in Error when
// the system does not tell.
std::string ExecutableFolder(std::string* Error = nullptr);

// The person's folder of Application by Organization, made (with the folders above it, for
// the person alone) when it does not exist yet, ending in '/': $XDG_DATA_HOME/Organization/
// Application/, or ~/.local/share/Organization/Application/ when XDG_DATA_HOME is unset or not
// an absolute path. Organization may be empty (the folder is then .../Application/). The names
// are single folder names: "" with the reason in Error for an empty Application, a name with
// '/', ".", "..", for no home folder, or when the folder cannot be made. In a web page the folder
// lies in the page's memory and is gone when the page closes.
std::string UserFolder(const std::string& Organization, const std::string& Application,
                       std::string* Error = nullptr);

} // namespace Host
