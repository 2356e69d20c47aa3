#include "LinkedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The items in list order, read by index.
std::vector<char> itemsOf(LinkedList<char>& list)
{
    std::vector<char> items;
    for (int i = 0; i < list.getSize(); ++i)
        items.push_back(list[i]);
    return items;
}

std::vector<char> chars(const std::string& text)
{
    return std::vector<char>(text.begin(), text.end());
}

void fill(LinkedList<char>& list, const std::string& text)
{
    for (char c : text)
        list.insertItem(c);
}
} // namespace

TEST(LinkedList, StartsEmptyWithTheCursorOnTheHead)
{
    LinkedList<char> list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getSize(), 0);
    EXPECT_TRUE(list.toFirst());
    EXPECT_TRUE(list.toNext());
    list.removeCurrent(); // nothing to remove
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getSize(), 0);
}

TEST(LinkedList, InsertingIntoAnEmptyListMakesTheItemFirstAndLast)
{
    LinkedList<char> list;
    list.insertItem('a');
    EXPECT_FALSE(list.isEmpty());
    EXPECT_EQ(list.getSize(), 1);
    // The cursor stands on the item, which is also the last: a step wraps onto it again.
    EXPECT_TRUE(list.toNext());
    EXPECT_EQ(list[0], 'a');
    EXPECT_EQ(list[5], 'a');
    EXPECT_EQ(list[-1], 'a');
}

TEST(LinkedList, InsertsAfterTheCursor)
{
    LinkedList<char> list;
    fill(list, "abc");
    EXPECT_EQ(itemsOf(list), chars("abc"));

    // Indexing left the cursor on c, the last item read: d goes after it.
    list.insertItem('d');
    EXPECT_EQ(itemsOf(list), chars("abcd"));

    // After reading a, x goes right after a; the next insert follows x.
    EXPECT_EQ(list[0], 'a');
    list.insertItem('x');
    list.insertItem('y');
    EXPECT_EQ(itemsOf(list), chars("axybcd"));
    EXPECT_EQ(list.getSize(), 6);
}

TEST(LinkedList, StepsAndWrapsAroundTheRing)
{
    LinkedList<char> list;
    fill(list, "abc");
    EXPECT_FALSE(list.toFirst());
    EXPECT_FALSE(list.toNext()); // a -> b
    EXPECT_TRUE(list.toNext());  // b -> c, the last
    EXPECT_FALSE(list.toNext()); // c -> a, skipping the head
    list.removeCurrent();        // a is the cursor item
    EXPECT_EQ(itemsOf(list), chars("bc"));
}

TEST(LinkedList, IndexingClampsToTheEnds)
{
    LinkedList<char> list;
    fill(list, "abc");
    const struct
    {
        int index;
        char expected;
    } cases[] = {{-3, 'a'}, {0, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'c'}, {100, 'c'}};
    for (const auto& c : cases)
        EXPECT_EQ(list[c.index], c.expected) << "index " << c.index;
}

TEST(LinkedList, RemovingMovesTheCursorBack)
{
    LinkedList<char> list;
    fill(list, "abcd");

    // Removing c leaves the cursor on b: the next insert lands after b.
    EXPECT_EQ(list[2], 'c');
    list.removeCurrent();
    list.insertItem('x');
    EXPECT_EQ(itemsOf(list), chars("abxd"));

    // Removing the first item puts the cursor on the head; a second removal there must not
    // unlink the head, and a step reaches the new first item.
    EXPECT_EQ(list[0], 'a');
    list.removeCurrent();
    list.removeCurrent();
    EXPECT_EQ(list.getSize(), 3);
    EXPECT_EQ(itemsOf(list), chars("bxd"));
    list.toFirst();
    list.removeCurrent();
    EXPECT_FALSE(list.toNext());
    list.removeCurrent();
    EXPECT_EQ(itemsOf(list), chars("d"));

    // Removing the last item empties the ring.
    list.toFirst();
    list.removeCurrent();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getSize(), 0);
    list.insertItem('z');
    EXPECT_EQ(itemsOf(list), chars("z"));
}

namespace
{
// An item that counts how many of its kind have been destroyed.
struct Counted
{
    ~Counted() { ++destroyed; }
    int value = 0;
    static int destroyed;
};
int Counted::destroyed = 0;
} // namespace

TEST(LinkedList, ClearingLeavesPointedObjectsAlone)
{
    std::vector<std::unique_ptr<Counted>> owned;
    for (int i = 1; i <= 3; ++i)
    {
        owned.push_back(std::make_unique<Counted>());
        owned.back()->value = i;
    }
    Counted::destroyed = 0;
    {
        LinkedList<Counted*> list;
        for (auto& item : owned)
            list.insertItem(item.get());
        list.clear();
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(list.getSize(), 0);
        EXPECT_TRUE(list.toFirst());
        // The list only points at its items: clearing it destroys none of them.
        EXPECT_EQ(Counted::destroyed, 0);
        EXPECT_EQ(owned[2]->value, 3);
        EXPECT_EQ(list[0], nullptr); // an empty list has no item and gives a default one

        // The list is usable again after clearing.
        list.insertItem(owned[2].get());
        EXPECT_EQ(list[0], owned[2].get());
        EXPECT_EQ(list.getSize(), 1);
    }
    // Nor does destroying the list; the owner does.
    EXPECT_EQ(Counted::destroyed, 0);
    owned.clear();
    EXPECT_EQ(Counted::destroyed, 3);
}
