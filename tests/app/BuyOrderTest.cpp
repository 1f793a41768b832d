// What `game --buy` calls completed: only its one order, Complete, granted once, with the save
// written. Anything else names what is left open.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BuyOrder.h"

namespace {

using Lumo::Game::IAP::ClientTransaction;
using Lumo::Game::IAP::TransactionPtr;
using Lumo::Service::TransactionStatus;

// Without a status the transactionInfo stays unset, which is a different state from a status of
// Create; the table below expects both to be described as Create.
TransactionPtr Order(std::optional<TransactionStatus> status) {
    auto t = std::make_shared<ClientTransaction>();
    t->transactionId = "a1b2";
    if (status) {
        t->transactionInfo.emplace();
        t->transactionInfo->id = t->transactionId;
        t->transactionInfo->status = *status;
    }
    return t;
}

// Each case gives the orders made, the number of grants and the save error, and expects the exact
// sentence back. A Complete order passes only with one grant and no save error: two grants, a
// failed save or a second order each leave a text.
TEST(BuyOrderTest, OnlyACompleteOrderGrantedOnceAndSavedIsCompleted) {
    // Expected word for word inside the parentheses of the two failed-save cases.
    const std::string full = "No space left on device";
    struct Case {
        std::vector<TransactionPtr> orders;
        int grants;
        std::string saveError;
        std::string open; // empty: completed
    };
    // A save error changes the sentence by status: at SendReward the order is still taken up again
    // by the next start, while at Complete only the unwritten save is reported.
    const std::vector<Case> cases = {
        {{Order(TransactionStatus::Complete)}, 1, "", ""},
        {{}, 0, "", "no order was made"},
        {{Order(std::nullopt)}, 0, "", "order a1b2 is left open at Create; the next start takes it up again"},
        {{Order(TransactionStatus::Pay)},
         0,
         "",
         "order a1b2 is left open at Pay; the next start takes it up again"},
        // The grant was made, its save met a full disk: the order stays open for the next start.
        {{Order(TransactionStatus::SendReward)},
         1,
         full,
         "order a1b2 is left open at SendReward (the save is not written: No space left on device); the next "
         "start takes it up again"},
        {{Order(TransactionStatus::Complete)},
         1,
         full,
         "order a1b2 is complete (the save is not written: No space left on device)"},
        {{Order(TransactionStatus::Complete)}, 2, "", "order a1b2 is complete but was granted 2 times"},
        {{Order(TransactionStatus::Cancel)}, 0, "", "order a1b2 was cancelled"},
        {{Order(TransactionStatus::Complete), Order(TransactionStatus::Complete)},
         2,
         "",
         "2 orders were made for one purchase"},
    };
    for (const Case& c : cases) {
        // The expected text doubles as the case's name, so the one case that expects an empty text
        // needs a word of its own.
        SCOPED_TRACE(c.open.empty() ? "completed" : c.open);
        EXPECT_EQ(App::OpenOrder(c.orders, c.grants, c.saveError), c.open);
    }
}

// A value outside the named statuses, such as 9 here, comes back as its digits and not as an empty
// name.
TEST(BuyOrderTest, OrderStatusesAreNamed) {
    EXPECT_EQ(Lumo::Service::TransactionStatusName(TransactionStatus::Create), "Create");
    EXPECT_EQ(Lumo::Service::TransactionStatusName(TransactionStatus::SendReward), "SendReward");
    EXPECT_EQ(Lumo::Service::TransactionStatusName(TransactionStatus::Complete), "Complete");
    EXPECT_EQ(Lumo::Service::TransactionStatusName(static_cast<TransactionStatus>(9)), "9");
}

} // namespace
