
unread
