class D { D@ self; ~D() { while (true) {} } }
class N { N@ next; array<N@> more; }
N@ head;
void main() { for (int i = 0; i < 1000; ++i) { N n; @n.next = head; n.more.insertLast(head); @head = n; D d; @d.self = d; } }
