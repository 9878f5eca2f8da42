#pragma once
// The parts of an institution of any size, as the program writes them: a term of one five-day week, a
// time scale of eight periods, and subjects, groups, students, teachers and rooms, each linked to
// objects of the kinds it refers to. Free of the test framework, so that tools/ loads what the tests
// load.

#include <string>
#include <vector>

namespace test {

struct SchoolSize {
    int teachers;
    int students;
    int groups;
    int subjects;
    int rooms;
};

class SchoolBuilder {
public:
    explicit SchoolBuilder(const SchoolSize& size) : m_size(size) {}

    // The objects' identifiers: their kind's letter and their number from 1.
    static std::string Id(char kind, int number) { return kind + std::to_string(number); }

    // Every part, each under its root's name.
    std::vector<std::string> Parts() const
    {
        return {Calendar(), TimeScale(), Subjects(), Groups(), Students(), Teachers(), Rooms()};
    }

private:
    static std::string Calendar()
    {
        static const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
        std::string part = "<D>\n\t<y i=\"Y1\" N=\"Autumn\" H=\"2/9/2024\" J=\"20/12/2024\" V=\"1, 2, 3, 4, 5\" "
                           "dates=\"0\">\n\t\t<w i=\"W1\" N=\"Week\" y=\"Y1\">\n";
        for (int day = 1; day <= 5; ++day) {
            part += "\t\t\t<d i=\"" + Id('D', day) + "\" N=\"" + kDayNames[day - 1] + "\" w=\"W1\" v=\""
                    + std::to_string(day) + "\"/>\n";
        }
        return part + "\t\t</w>\n\t</y>\n</D>\n";
    }
    static std::string TimeScale()
    {
        std::string part = "<L>\n\t<B i=\"B1\" allobjects=\"1\">\n\t\t<M i=\"M1\" B=\"B1\" alldays=\"1\">\n";
        for (int period = 1; period <= 8; ++period) {
            part += "\t\t\t<l i=\"" + Id('P', period) + "\" N=\"" + std::to_string(period) + "\" M=\"M1\" I=\""
                    + std::to_string(7 + period) + ":00\" E=\"" + std::to_string(8 + period) + ":00\"/>\n";
        }
        return part + "\t\t</M>\n\t</B>\n</L>\n";
    }
    std::string Subjects() const
    {
        return Collection("U", m_size.subjects, [](int n) {
            return "<u i=\"" + Id('U', n) + "\" N=\"Subject " + std::to_string(n) + "\" z=\"0xffffff\" ms=\"0\" f=\"0\"/>";
        });
    }
    std::string Groups() const
    {
        return Collection("G", m_size.groups, [](int n) {
            return "<g i=\"" + Id('G', n) + "\" N=\"Group " + std::to_string(n)
                   + "\" z=\"0xffffff\" ms=\"0\" Sa=\"0\" Ta=\"0\" f=\"1\"/>";
        });
    }
    // Each student in one group and with two subjects.
    std::string Students() const
    {
        return Collection("S", m_size.students, [this](int n) {
            return "<s i=\"" + Id('S', n) + "\" N=\"Student " + std::to_string(n)
                   + "\" ge=\"-1\" ag=\"0\" z=\"0xffffff\" on=\"0\" G=\"" + Nth('G', n, m_size.groups) + "\" U=\""
                   + Nth('U', n, m_size.subjects) + "," + Nth('U', n + 1, m_size.subjects) + "\" f=\"1\"/>";
        });
    }
    // Each teacher with one group and two subjects.
    std::string Teachers() const
    {
        return Collection("T", m_size.teachers, [this](int n) {
            return "<t i=\"" + Id('T', n) + "\" N=\"Teacher " + std::to_string(n)
                   + "\" ge=\"-1\" ag=\"0\" z=\"0xffffff\" G=\"" + Nth('G', n, m_size.groups) + "\" U=\""
                   + Nth('U', 2 * n, m_size.subjects) + "," + Nth('U', 2 * n + 1, m_size.subjects)
                   + "\" ms=\"0\" f=\"1\"/>";
        });
    }
    // Each room ten minutes from the next.
    std::string Rooms() const
    {
        return Collection("R", m_size.rooms, [this](int n) {
            return "<r i=\"" + Id('R', n) + "\" N=\"Room " + std::to_string(n) + "\" z=\"0xffffff\" on=\"0\" di=\""
                   + Nth('R', n + 1, m_size.rooms) + ":10\" ms=\"0\" mp=\"0\" mg=\"0\" ma=\"1\" f=\"1\"/>";
        });
    }

    // The identifier of the link-th object of the kind, counting round its count.
    static std::string Nth(char kind, int link, int count) { return Id(kind, (link - 1) % count + 1); }

    template <class Element>
    static std::string Collection(const char* root, int count, Element element)
    {
        std::string part = std::string("<") + root + ">\n";
        for (int n = 1; n <= count; ++n)
            part.append("\t").append(element(n)).append("\n");
        return part.append("</").append(root).append(">\n");
    }

    SchoolSize m_size;
};

}  // namespace test
