/*
 * Stands in for picture decoding and modal boxes, so a test scripts the outcomes beforehand and
 * looks at the records afterwards. Both box calls keep one order: note the request, run whileOpen,
 * then take the front of the queue, so the callback already sees the box recorded and can still
 * queue its answer.
 */
#include "tests/support/fakes.h"

#include <fstream>

PicturePtr FakePictureLoader::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    // A short read still leaves its count in gcount: two bytes "BM" pass as a bitmap, an icon
    // needs all four, and a file that did not open counts 0 and is refused.
    const bool bitmap = in.gcount() >= 2 && head[0] == 'B' && head[1] == 'M';
    const bool icon = in.gcount() == 4 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0;
    if (!bitmap && !icon)
        return nullptr;
    loaded.push_back(file);
    return std::make_shared<Picture>(file);
}

PicturePtr FakePictureLoader::builtIn(BuiltInPicture which)
{
    if (builtInsFail)
        return nullptr;
    switch (which) {
    case BuiltInPicture::Figur:
        return std::make_shared<Picture>("builtin:figur");
    case BuiltInPicture::Gegner:
        return std::make_shared<Picture>("builtin:gegner");
    case BuiltInPicture::Startmarke:
        return std::make_shared<Picture>("builtin:startmarke");
    case BuiltInPicture::Typ:
        return std::make_shared<Picture>("builtin:typ");
    }
    return nullptr;
}

int FakeDialogs::messageBox(const std::string& text, int style)
{
    boxes.push_back({ text, style });
    if (whileOpen)
        whileOpen();
    // Only the low three bits of the style are compared, so flags above them do not hide a yes/no
    // question.
    if (answers.empty())
        return (style & 7) == boxstyle::kYesNo ? boxanswer::kNo : boxanswer::kOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string FakeDialogs::inputBox(const std::string& prompt, const std::string& title, const std::string& proposal)
{
    inputRequests.push_back({ prompt, title, proposal });
    if (whileOpen)
        whileOpen();
    if (inputAnswers.empty())
        return proposal;
    std::string answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

std::string pictureName(const PicturePtr& picture)
{
    return picture ? picture->source().filename().string() : std::string();
}
