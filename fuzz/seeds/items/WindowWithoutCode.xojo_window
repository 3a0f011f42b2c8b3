#tag DesktopWindow
Begin DesktopWindow W Implements A, B
   Title = "W"
   Begin DesktopButton B1
   End
End
#tag EndDesktopWindow
#tag WindowCode
	#tag Method, Flags = &h21
		Private Sub S(a As Integer = 1, ParamArray b() As String)
	#tag EndMethod
