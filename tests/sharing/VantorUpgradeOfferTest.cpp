// The window that offers a server's newer program: what it offers with and without an upgrade key, and
// which manual links it follows.

#include "sharing/client/VantorUpgradeOffer.h"

#include "app/ProgramVersion.h"
#include "platform/win/NativePath.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

namespace {

// Builds upgrade offers that differ only in manual link and public key, then checks what each
// allows and what its markup shows. The markup is searched for link numbers: {1} installs, {2}
// cancels and {3} opens the manual link. Expected texts come from the phrase tables, so the
// English vocabulary must be loaded first; the members are built in the order of their
// declaration, which sets it up after the application object it takes.
class UpgradeOfferTest : public testing::Test {
protected:
    CVantorUpgradeOffer Offer(const CString& manualLink, const CString& publicKey) const
    {
        const CString program(WindowsPathFromNative((m_installation.Path() / "vantor").string()).c_str());
        return CVantorUpgradeOffer({L"26.1.0", L"files.school.example/page/upgrade.cab", L"phrase", manualLink},
            {L"files.school.example", publicKey}, program);
    }

    CWinApp m_app{L"UpgradeOfferTest"};
    test::EnglishVocabulary m_english{m_app};
    ScratchFolder m_installation;
};

TEST_F(UpgradeOfferTest, WithAKeyTheOfferNamesBothVersionsWithInstallAndTheManualLinkOnTheUpgradeHost)
{
    const CVantorUpgradeOffer offer = Offer(L"https://files.school.example/manual", L"key");
    EXPECT_TRUE(offer.CanInstall());
    EXPECT_TRUE(offer.CanOpenManualLink());
    const CString markup = offer.Markup();
    CString text = GetPhrase(5459);
    // The phrase carries 2.2.2 where the offered version belongs, so the expected text is made by
    // the same replacement.
    text.Replace(L"2.2.2", L"26.1.0");
    // Find gives the position or -1, so 0, a match at the very start, counts as found.
    EXPECT_GE(markup.Find(text), 0);
    EXPECT_GE(markup.Find(GetPhrase(5889)), 0);
    EXPECT_GE(markup.Find(L"+{1}"), 0) << "Install";
    EXPECT_GE(markup.Find(GetPhrase(5888) + L"...}+{3}"), 0) << "the manual link";
    EXPECT_GE(markup.Find(L"+{2}"), 0) << "Cancel";
}

TEST_F(UpgradeOfferTest, AManualLinkThatIsNotHttpsOnTheUpgradeHostIsShownAsTextAndNotFollowed)
{
    // The links fail in turn by scheme, by host, by a host that merely begins with the upgrade
    // host, by being a local file, and by having no scheme. The third would pass a plain
    // comparison of the beginning.
    for (const wchar_t* link : {L"http://files.school.example/manual", L"https://other.example/manual",
             L"https://files.school.example.other.example/", L"file:///etc/passwd", L"files.school.example/manual"}) {
        SCOPED_TRACE(static_cast<const char*>(CStringA(link)));
        const CVantorUpgradeOffer offer = Offer(link, L"key");
        EXPECT_FALSE(offer.CanOpenManualLink());
        EXPECT_EQ(offer.Markup().Find(L"+{3}"), -1);
        // A refused manual link does not take the installation away.
        EXPECT_TRUE(offer.CanInstall());
    }
}

TEST_F(UpgradeOfferTest, WithoutAKeyTheWindowNamesTheServersVersionAndThePackageManagerWithCancelOnly)
{
    // The second link is one that is followed when there is a key, so its absence here is due to
    // the missing key alone.
    for (const CString& link : {CString(), CString(L"https://files.school.example/manual")}) {
        const CVantorUpgradeOffer offer = Offer(link, CString());
        EXPECT_FALSE(offer.CanInstall());
        const CString markup = offer.Markup();
        CString text = GetPhrase(6635);
        text.Replace(L"2.2.2", L"26.1.0");
        EXPECT_GE(markup.Find(text), 0);
        EXPECT_EQ(markup.Find(L"+{1}"), -1) << "no Install";
        EXPECT_EQ(markup.Find(L"+{3}"), -1) << "no manual link";
        // Unlike a refused link, this one is not even shown as text.
        EXPECT_EQ(markup.Find(L"manual"), -1);
        EXPECT_GE(markup.Find(L"+{2}"), 0);
    }
}

}  // namespace
