#ifndef CAVERNWRIGHT_LINKEDLIST_H
#define CAVERNWRIGHT_LINKEDLIST_H

// One link of a LinkedList. A fresh node is a ring of one: it points at itself both ways.
// Its item starts value-initialised, so the head's item (what indexing an empty list gives)
// is a default item, never garbage.
template <typename T> struct Node
{
    Node() : m_item(), m_next(this), m_prev(this) {}

    ~Node()
    {
        m_next = nullptr;
        m_prev = nullptr;
    }

    T m_item;
    Node<T>* m_next;
    Node<T>* m_prev;
};

// A circular doubly linked list closed by a head node that carries no item, with a cursor
// on which insertion and removal act. Items are copied in and out; the list never deletes
// what a pointer item points to.
template <typename T> class LinkedList
{
public:
    LinkedList() : m_current(&m_head), m_size(0) {}

    ~LinkedList() { clear(); }

    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    // Links item directly after the cursor and moves the cursor onto it.
    void insertItem(T item)
    {
        Node<T>* node = new Node<T>;
        node->m_item = item;
        node->m_next = m_current->m_next;
        node->m_prev = m_current;
        m_current->m_next->m_prev = node;
        m_current->m_next = node;
        toNext();
        ++m_size;
    }

    // Removes the item under the cursor; the cursor falls back to the item before it (the
    // head when it was the first). The head itself is never removed.
    void removeCurrent()
    {
        if (isEmpty() || m_current == &m_head)
            return;
        Node<T>* removed = m_current;
        removed->m_prev->m_next = removed->m_next;
        removed->m_next->m_prev = removed->m_prev;
        m_current = removed->m_prev;
        delete removed;
        --m_size;
    }

    // Removes every item; the cursor returns to the head.
    void clear()
    {
        Node<T>* node = m_head.m_next;
        while (node != &m_head)
        {
            Node<T>* next = node->m_next;
            delete node;
            node = next;
        }
        m_head.m_next = &m_head;
        m_head.m_prev = &m_head;
        m_current = &m_head;
        m_size = 0;
    }

    // Puts the cursor on the first item; true when there is none.
    bool toFirst()
    {
        m_current = m_head.m_next;
        return isEmpty();
    }

    // Moves the cursor one item on, wrapping from the last item to the first; true when the
    // cursor then stands on the last item (or the list is empty).
    bool toNext()
    {
        if (!isEmpty())
        {
            m_current = m_current->m_next;
            if (m_current == &m_head)
                m_current = m_current->m_next;
        }
        return m_current->m_next == &m_head;
    }

    // The item at index, counted from the first; indices below 0 give the first item and
    // indices past the end the last. Leaves the cursor on the item returned. An empty list
    // has no item and gives a default one.
    T operator[](int index)
    {
        toFirst();
        while (index > 0)
        {
            if (toNext())
                break;
            --index;
        }
        return m_current->m_item;
    }

    // The number of items.
    int getSize() const { return m_size; }

    // Whether the list holds no item.
    bool isEmpty() const { return m_head.m_next == &m_head; }

private:
    Node<T> m_head;
    Node<T>* m_current;
    int m_size;
};

#endif
