// Putting a file into a form: a picture (.png, .bmp, .dib) as the Picture.Data of an image
// list's item, a sound (WAV, Ogg, FLAC, Opus, MP3) as the Data of a sound player's item. The
// file is read as the program will read it, so a file the program could not use is refused.
#pragma once

#include <flipbook/platform/vcl/FormTree.h>

#include <string>

namespace FormTool {

// Stores the file in the item named ItemName (ignoring case) of the Items of the object named
// ComponentName, adding the item at the end when there is none. Raises Vcl::Exception naming
// what is wrong: no such object, an object of another class, a file that is no picture or sound.
void EmbedFile(Vcl::FormTree::TFormObject& Root, const std::string& ComponentName,
               const std::string& ItemName, const std::string& FileName);

} // namespace FormTool
